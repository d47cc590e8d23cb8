#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "screens/leaderboard/LeaderboardRowPicture.h"

namespace carom {

class Image;
class RawImage;
class Text;
struct LeaderboardEntry;

// One row of a map's highest-level leaderboard: the player's picture, rank, first name and the
// level reached, with the own row's marker. Its entry's score is the level.
class GameSparksLevelDisplay : public Component {
 public:
  Ref<RawImage> avatarImage;
  Ref<Text> rankLabel;
  Ref<Text> nameLabel;
  Ref<Text> levelLabel;
  Ref<Image> isMeImage;
  std::string meSvg;
  std::string notMeSvg;

  void ShowDisplay(const LeaderboardEntry& entry);

 private:
  LeaderboardRowPicture picture_;
};

}  // namespace carom
