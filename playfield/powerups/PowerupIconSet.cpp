/*
 * Looks up a fixed list of icon names in the sprite library and returns the ones found, in list
 * order.
 */
#include "playfield/powerups/PowerupIconSet.h"

namespace carom {
namespace {

constexpr const char* kIconNames[] = {
    "powerup_bomb",    "powerup_bomb_use",    "powerup_mallet", "powerup_mallet_use", "powerup_shuffler",
    "powerup_shuffler_use", "powerup_freeze", "powerup_freeze_use", "boost_can",      "boost_can_use",
    "boost_vision",    "boost_vision_use",    "boost_super",    "boost_super_use",
};

}  // namespace

std::vector<PowerupIcon> PowerupIconSet::fromLibrary() {
  std::vector<PowerupIcon> icons;
  for (const char* name : kIconNames) {
    Sprite sprite = Sprite::fromLibrary(name);
    // Missing art is skipped, so positions may shift against kIconNames; find an icon by its name.
    if (!sprite.empty()) icons.push_back({name, std::move(sprite)});
  }
  return icons;
}

}  // namespace carom
