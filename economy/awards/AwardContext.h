#pragma once

#include <functional>
#include <optional>
#include <string>

#include "economy/rewards/ChestReveal.h"
#include "platform/render/Sprite.h"

namespace carom {

// What an award panel is opened with. Every award panel reads the completion and the amount; the
// banner key and the art are read only by the panels that show them.
struct AwardContext {
  // Runs once the panel has moved out; may be empty.
  std::function<void()> action{};
  int amount = 0;
  // The banner's text key, its "<1>" replaced by the amount; empty shows the bare amount.
  std::string bannerLocKey{};
  // The item's art; without it, the icon named here (an icon by name means coins).
  std::optional<Sprite> iconSvg{};
  std::string iconName{};
  // The box the item comes out of.
  std::optional<BoxType> boxType{};
  // The completed world of a selfie award.
  std::string worldID{};
};

}  // namespace carom
