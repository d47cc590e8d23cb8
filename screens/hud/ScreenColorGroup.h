#pragma once

#include <string>

#include "platform/render/Rgba.h"

namespace carom {

// The look of the screen-clear message for one colour key.
struct ScreenColorGroup {
  std::string groupID;
  Rgba fontColor = Rgba::white();
  Rgba shadowColor = Rgba::fromHex(0x1B2A49FF);
  Rgba outlineColor = Rgba::fromHex(0x1B2A49FF);
};

}  // namespace carom
