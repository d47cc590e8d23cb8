#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "screens/neighbours/LevelLeaderboards.h"

namespace carom {

class Text;

// One row of a level's leaderboard strip: rank, name and score. The player's fresh score swells in
// (the show animation); the rows it overtook give a small nudge.
class GameSparksScoreDisplay : public Component {
 public:
  using Completion = std::function<void()>;

  float showAnimationDuration = 0.6f;
  Ref<Text> rankLabel;
  Ref<Text> nameLabel;
  Ref<Text> scoreLabel;

  // A row without a rank or score (the player's own before a score) shows dashes there.
  void ShowDisplay(const LeaderboardEntry& entry);
  // A filler row: no rank, name or score.
  void ShowEmptyDisplay();
  void runShowAnimation(Completion completion);
  void runAffectedAnimation();
  int shownScore() const { return entry_.Score; }
  bool isMe() const { return entry_.IsMe; }

 private:
  LeaderboardEntry entry_;
};

}  // namespace carom
