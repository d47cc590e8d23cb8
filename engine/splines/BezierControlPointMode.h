#pragma once

namespace carom {

// How a knot keeps its two handles: independent, on one line, or mirrored.
enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

}  // namespace carom
