#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "screens/leaderboard/LeaderboardRowPicture.h"
#include "screens/neighbours/LevelLeaderboards.h"

namespace carom {

class AvatarTexture;
class BBFloatyNoRotation;
class CanvasGroup;
class Image;
class LayoutElement;
class RawImage;
class SimpleAnimator;
class Text;

// One row of a score leaderboard: the player's picture, rank, first name and score, with the own
// row's marker. It fades up when filled; the owner screen grows a fresh score in (the show
// animation) and nudges the rows it overtook (the affected animation).
class GameSparksScoreDisplay : public Component {
 public:
  using Completion = std::function<void()>;

  static constexpr float kGrowDelay = 0.25f;
  static constexpr float kGrowDuration = 0.45f;
  static constexpr float kShakeDuration = 0.75f;

  Ref<RawImage> avatarImage;
  Ref<Text> rankLabel;
  Ref<Text> nameLabel;
  Ref<Text> scoreLabel;
  // The marker and its two pictures (vector image names).
  Ref<Image> isMeImage;
  std::string meSvg;
  std::string notMeSvg;
  bool doFadeDisplay = true;
  Ref<CanvasGroup> canvasGroup;
  float fadeDuration = 0.5f;
  Ref<SimpleAnimator> showAnimation;
  Ref<BBFloatyNoRotation> affectedShake;
  Ref<LayoutElement> itemLayout;
  // The grow-in's whole length with a few frames to spare, for screens that hold their scroll
  // meanwhile.
  float showAnimationDuration = kGrowDelay + kGrowDuration + 0.1f;
  int assignedScore = 0;

  // A row without a rank or score (the player's own before a score) shows "--" there.
  void ShowDisplay(const LeaderboardEntry& entry);
  // A filler row: "--" everywhere.
  void ShowEmptyDisplay();
  void runShowAnimation(Completion completion);
  void runAffectedAnimation();
  int shownScore() const { return entry_.Score; }
  bool isMe() const { return entry_.IsMe; }
  const std::shared_ptr<AvatarTexture>& shownPicture() const { return picture_.shown(); }

 private:
  void fadeUp();
  void setWidth(float width);

  LeaderboardEntry entry_;
  LeaderboardRowPicture picture_;
  float fullWidth_ = -1.0f;
};

}  // namespace carom
