#pragma once

#include <string>

#include "platform/core/Vector.h"

namespace carom {

class Image;
class Transform;

// A picture of named art at its own aspect that lets taps through to what lies under it.
Image* quietArt(const std::string& name, Transform* parent, const std::string& artName, Vector2 size, Vector2 position);

}  // namespace carom
