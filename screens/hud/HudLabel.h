#pragma once

#include <string>

#include "platform/canvas/Text.h"
#include "platform/core/Vector.h"

namespace carom {

class Transform;

// The bars' bold white text with a dark edge, which keeps numbers readable over bright blocks.
// It takes no taps.
Text* hudLabel(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize, TextAnchor align);

}  // namespace carom
