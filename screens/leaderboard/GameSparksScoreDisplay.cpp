/*
 * Fills a score row from an entry, or with dashes, and runs its three effects: the fade, the
 * grow-in and the shake. Filling puts the show animation at its end, so a row rests fully shown
 * unless runShowAnimation is called afterwards to collapse it and grow it again. The effects run
 * over later frames, so their callbacks hold Refs and check them before touching anything.
 */
#include "screens/leaderboard/GameSparksScoreDisplay.h"

#include <algorithm>

#include "engine/scheduling/AnimationCurveType.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "screens/text/ScreenText.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/movers/BBFloatyNoRotation.h"

namespace carom {

void GameSparksScoreDisplay::ShowDisplay(const LeaderboardEntry& entry) {
  // Kept as a copy because shownScore and isMe answer from it after the caller's entry is gone.
  entry_ = entry;
  picture_.ask(*this, avatarImage, entry, "GameSparksScoreDisplay");
  assignedScore = entry.Score;
  if (Text* rank = rankLabel.get()) rank->text = entry.Rank <= 0 ? "--" : std::to_string(entry.Rank);
  if (Text* name = nameLabel.get()) name->text = LeaderboardRowPicture::firstName(entry.name);
  if (Text* score = scoreLabel.get())
    score->text = assignedScore <= 0 ? "--" : ScreenText::groupedNumber(assignedScore);
  LeaderboardRowPicture::showMarker(isMeImage, entry.IsMe, meSvg, notMeSvg);
  fadeUp();
  if (SimpleAnimator* animator = showAnimation.get()) animator->moveToEnd();
}

void GameSparksScoreDisplay::ShowEmptyDisplay() {
  entry_ = LeaderboardEntry{};
  // Also outdates a picture request still under way, so a late answer can't put a face on the
  // filler row.
  picture_.clear(avatarImage);
  for (const Ref<Text>* label : {&rankLabel, &nameLabel, &scoreLabel}) {
    if (Text* text = label->get()) text->text = "--";
  }
  LeaderboardRowPicture::showMarker(isMeImage, false, meSvg, notMeSvg);
  fadeUp();
  assignedScore = 0;
  if (SimpleAnimator* animator = showAnimation.get()) animator->moveToEnd();
}

void GameSparksScoreDisplay::fadeUp() {
  CanvasGroup* group = canvasGroup.get();
  if (!group) return;
  if (!doFadeDisplay) {
    group->alpha = 1.0f;
    return;
  }
  // Starts from nothing even if the row was already visible, so refilling a pooled row fades it in
  // afresh.
  group->alpha = 0.0f;
  const Ref<CanvasGroup> faded(group);
  AnimationHelper::lerpMe(
      this, fadeDuration,
      [faded](float t) {
        if (CanvasGroup* g = faded.get()) g->alpha = std::clamp(t, 0.0f, 1.0f);
      },
      [faded] {
        if (CanvasGroup* g = faded.get()) g->alpha = 1.0f;
      },
      AnimationCurve::linear());
}

void GameSparksScoreDisplay::setWidth(float width) {
  if (LayoutElement* layout = itemLayout.get()) layout->preferredWidth = width;
  // The strip's layout reads the rows' own widths; the contents squeeze with them.
  if (auto* rect = gameObject()->getComponent<RectTransform>()) rect->sizeDelta.x = width;
  // Scales against the measured full width: 110 of 220 gives 0.5. Until a width has been measured
  // fullWidth_ is -1 and the scale stays 1, which also avoids dividing by zero.
  const float scale = fullWidth_ > 0.0f ? width / fullWidth_ : 1.0f;
  transform()->setLocalScale({scale, 1.0f, 1.0f});
}

void GameSparksScoreDisplay::runShowAnimation(Completion completion) {
  LayoutElement* layout = itemLayout.get();
  // Without a layout element nothing is animated and the completion isn't called.
  if (!layout) return;
  if (SimpleAnimator* animator = showAnimation.get()) animator->moveToFront();
  // Measured once, before the width is set to 0. Reading preferredWidth again on a later run could
  // pick up a half-grown width and make that the row's full size.
  if (fullWidth_ < 0.0f) fullWidth_ = layout->preferredWidth;
  const float full = fullWidth_;
  setWidth(0.0f);
  const Ref<GameSparksScoreDisplay> self(this);
  // The row stays at zero width for 0.25 s and grows for 0.45 s, so the show animation starts
  // about 0.7 s after the call, and the completion is handed on to that animation.
  AnimationHelper::playAfterDelay(this, kGrowDelay, [self, full, completion] {
    GameSparksScoreDisplay* row = self.get();
    if (!row) return;
    AnimationHelper::lerpMe(
        row, kGrowDuration, AnimationHelper::sharedCurve(AnimationCurveType::easeOut),
        [self, full](float t) {
          if (GameSparksScoreDisplay* r = self.get()) r->setWidth(full * std::min(t, 1.0f));
        },
        [self, full, completion] {
          GameSparksScoreDisplay* r = self.get();
          if (!r) return;
          // Sets the exact width, whatever value the last curve step gave.
          r->setWidth(full);
          if (SimpleAnimator* animator = r->showAnimation.get()) animator->goForward(completion);
        });
  });
}

void GameSparksScoreDisplay::runAffectedAnimation() {
  BBFloatyNoRotation* shake = affectedShake.get();
  if (!shake) return;
  // Remembered before the shake is enabled, since the mover may leave the body off its place when
  // it is switched off.
  const Vector3 home = shake->transform()->localPosition();
  shake->setEnabled(true);
  const Ref<BBFloatyNoRotation> shaken(shake);
  AnimationHelper::playAfterDelay(this, kShakeDuration, [shaken, home] {
    if (BBFloatyNoRotation* s = shaken.get()) {
      s->setEnabled(false);
      s->transform()->setLocalPosition(home);
    }
  });
}

}  // namespace carom
