#pragma once

namespace carom {

// Named yes-or-no facts about the player; the value is the bit number in the saved flag word.
enum class PlayerSegment {
  unknown = -1,
  buyer = 0,
  // Kept only so that their bits stay reserved in saves.
  menuBarBonusAd = 1,
  hasEverLoggedIntoFacebook = 2,
  hasFailedAtLeastOneLevel = 3,
};

}  // namespace carom
