#include "screens/leaderboard/GameSparksScoreDisplay.h"

#include <cmath>

#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "screens/text/ScreenText.h"

namespace carom {
namespace {

void scaleTo(const Ref<GameSparksScoreDisplay>& row, float scale) {
  if (GameSparksScoreDisplay* r = row.get()) r->transform()->setLocalScale({scale, scale, 1.0f});
}

}  // namespace

void GameSparksScoreDisplay::ShowDisplay(const LeaderboardEntry& entry) {
  entry_ = entry;
  if (Text* rank = rankLabel.get()) rank->text = entry.Rank > 0 ? std::to_string(entry.Rank) : "-";
  if (Text* name = nameLabel.get()) name->text = entry.IsMe ? ScreenText::text("menu_leaderboard_you") : entry.name;
  if (Text* score = scoreLabel.get()) score->text = entry.Score >= 0 ? ScreenText::groupedNumber(entry.Score) : "-";
  transform()->setLocalScale({1.0f, 1.0f, 1.0f});
}

void GameSparksScoreDisplay::ShowEmptyDisplay() {
  entry_ = LeaderboardEntry{};
  for (const Ref<Text>* label : {&rankLabel, &nameLabel, &scoreLabel}) {
    if (Text* text = label->get()) text->text.clear();
  }
  transform()->setLocalScale({1.0f, 1.0f, 1.0f});
}

void GameSparksScoreDisplay::runShowAnimation(Completion completion) {
  const Ref<GameSparksScoreDisplay> self(this);
  AnimationHelper::lerpMe(
      this, showAnimationDuration, [self](float t) { scaleTo(self, 1.0f + 0.25f * std::sin(3.14159265f * t)); },
      [self, completion] {
        scaleTo(self, 1.0f);
        if (completion) completion();
      });
}

void GameSparksScoreDisplay::runAffectedAnimation() {
  const Ref<GameSparksScoreDisplay> self(this);
  AnimationHelper::lerpMe(
      this, 0.3f, [self](float t) { scaleTo(self, 1.0f - 0.12f * std::sin(3.14159265f * t)); },
      [self] { scaleTo(self, 1.0f); });
}

}  // namespace carom
