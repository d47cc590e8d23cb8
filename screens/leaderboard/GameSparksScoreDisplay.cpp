#include "screens/leaderboard/GameSparksScoreDisplay.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationCurveType.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "screens/text/ScreenText.h"
#include "services/backend/AvatarTexture.h"
#include "services/backend/GameSparksController.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/movers/BBFloatyNoRotation.h"

namespace carom {

std::string GameSparksScoreDisplay::firstName(const std::string& name) {
  const std::size_t blank = name.find(' ');
  return blank == std::string::npos || blank == 0 ? name : name.substr(0, blank);
}

void GameSparksScoreDisplay::ShowDisplay(const LeaderboardEntry& entry) {
  entry_ = entry;
  askForPicture(entry);
  assignedScore = entry.Score;
  if (Text* rank = rankLabel.get()) rank->text = entry.Rank <= 0 ? "--" : std::to_string(entry.Rank);
  if (Text* name = nameLabel.get()) name->text = firstName(entry.name);
  if (Text* score = scoreLabel.get()) score->text = assignedScore <= 0 ? "--" : ScreenText::groupedNumber(assignedScore);
  showMarker(entry.IsMe);
  fadeUp();
  if (SimpleAnimator* animator = showAnimation.get()) animator->moveToEnd();
}

void GameSparksScoreDisplay::ShowEmptyDisplay() {
  entry_ = LeaderboardEntry{};
  ++pictureRequest_;
  showPicture(nullptr);
  for (const Ref<Text>* label : {&rankLabel, &nameLabel, &scoreLabel}) {
    if (Text* text = label->get()) text->text = "--";
  }
  showMarker(false);
  fadeUp();
  assignedScore = 0;
  if (SimpleAnimator* animator = showAnimation.get()) animator->moveToEnd();
}

void GameSparksScoreDisplay::askForPicture(const LeaderboardEntry& entry) {
  if (!avatarImage.get()) return;
  showPicture(nullptr);
  KDebug::Log("::TestbotProfilePictureError:: Getting player avatar texture from GameSparksScoreDisplay");
  nlohmann::json externalIds = nlohmann::json::object();
  if (!entry.SocialId.empty()) externalIds["FB"] = entry.SocialId;
  // A pooled row may show someone else by the time an answer comes; only the latest ask counts.
  const std::uint64_t request = ++pictureRequest_;
  const Ref<GameSparksScoreDisplay> self(this);
  GameSparksController::GetPlayerAvatarTexture(entry.UserId, externalIds,
                                               [self, request](std::shared_ptr<AvatarTexture> picture) {
                                                 GameSparksScoreDisplay* row = self.get();
                                                 if (row && row->pictureRequest_ == request) {
                                                   row->showPicture(std::move(picture));
                                                 }
                                               });
}

void GameSparksScoreDisplay::showPicture(std::shared_ptr<AvatarTexture> picture) {
  picture_ = std::move(picture);
  RawImage* image = avatarImage.get();
  if (!image) return;
  image->texture = picture_ ? picture_->texture() : nullptr;
  // Without a picture the row shows none rather than a blank square.
  image->gameObject()->setActive(image->texture != nullptr);
}

void GameSparksScoreDisplay::showMarker(bool mine) {
  if (Image* marker = isMeImage.get()) marker->sprite = Sprite::fromLibrary(mine ? meSvg : notMeSvg);
}

void GameSparksScoreDisplay::fadeUp() {
  CanvasGroup* group = canvasGroup.get();
  if (!group) return;
  if (!doFadeDisplay) {
    group->alpha = 1.0f;
    return;
  }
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
  const float scale = fullWidth_ > 0.0f ? width / fullWidth_ : 1.0f;
  transform()->setLocalScale({scale, 1.0f, 1.0f});
}

void GameSparksScoreDisplay::runShowAnimation(Completion completion) {
  LayoutElement* layout = itemLayout.get();
  if (!layout) return;
  if (SimpleAnimator* animator = showAnimation.get()) animator->moveToFront();
  if (fullWidth_ < 0.0f) fullWidth_ = layout->preferredWidth;
  const float full = fullWidth_;
  setWidth(0.0f);
  const Ref<GameSparksScoreDisplay> self(this);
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
          r->setWidth(full);
          if (SimpleAnimator* animator = r->showAnimation.get()) animator->goForward(completion);
        });
  });
}

void GameSparksScoreDisplay::runAffectedAnimation() {
  BBFloatyNoRotation* shake = affectedShake.get();
  if (!shake) return;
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
