#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace carom {

// The crafting graphics, by name without regard to case: empty until their load has arrived, so
// every graphic answers none before then. The documents belong to whoever made the sprites.
class CraftingArt {
 public:
  // Makes the graphics of the names it is given (a name without art is left out).
  using Source = std::function<std::vector<Sprite>(const std::vector<std::string>& names)>;

  // The game's vector library.
  static Source shippedSource();

  void append(std::vector<Sprite> graphics);
  // None when no loaded graphic has the name.
  Sprite svgWithID(std::string_view name) const;
  bool hasLoaded() const { return !graphics_.empty(); }

 private:
  std::vector<Sprite> graphics_;
};

}  // namespace carom
