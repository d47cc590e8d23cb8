#pragma once

#include "platform/core/Component.h"

namespace carom {

// Marks an object that no render bucket takes (art wider than a bucket, like a section's ground).
class MapRenderDoNotCull : public Component {};

}  // namespace carom
