#pragma once

namespace carom {

// How much the device can draw: effects, anti-aliasing and power saving follow it.
enum class QualityLevel { Low = 0, Medium = 1, High = 2 };

}  // namespace carom
