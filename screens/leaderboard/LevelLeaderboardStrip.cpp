/*
 * Shows one level's scores in a scrolling strip, or a log-in prompt when the player isn't logged
 * in. A screen calls clearGameSparksDisplay first, which sets the starting state and the row pool,
 * then requestScores. The answer arrives later, fills rows through place and hands the caller a
 * Placement naming the player's row and its neighbours. From that the caller can work out a scroll
 * position with rowPosition and apply it with scrollTo.
 */
#include "screens/leaderboard/LevelLeaderboardStrip.h"

#include <algorithm>

#include "engine/config/EnvironmentController.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/LayoutPass.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"

namespace carom {

bool LevelLeaderboardStrip::isAllowed() {
  // Both the backend and the configuration key must agree; without the key the strip is off.
  return LevelLeaderboards::current().IsGameSparksEnabled() &&
         EnvironmentController::instance().boolForKey("enable per level leaderboards", false);
}

void LevelLeaderboardStrip::setShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}

void LevelLeaderboardStrip::clearGameSparksDisplay() {
  LevelLeaderboards& board = LevelLeaderboards::current();
  if (!board.IsGameSparksEnabled()) {
    gameObject()->setActive(false);
    return;
  }
  gameObject()->setActive(true);
  const bool loggedIn = board.IsLoggedIn();
  setShown(gameSparksLogInParent, !loggedIn);
  setShown(gameSparksScoresParent, loggedIn);
  setShown(gameSparksLoadingDisplay, loggedIn);
  setShown(gameSparksNoScores, false);
  setShown(gameSparksScoreSeparator, false);
  // If the vector art for the button isn't loaded, the icon keeps the picture it was built with.
  if (Image* icon = gameSparksLogInIcon.get(); icon && !loggedIn) {
    RenderSystem* render = RenderSystem::current();
    const std::string art = board.GetLoginButtonIcon();
    if (render && render->vectorImages().contains(art))
      icon->sprite = Sprite::fromVector(render->vectorImages().find(art));
  }
  // Made on the first clear and kept; later calls just take the rows back for reuse.
  if (!pool_ && firstGameSparksScoreDisplay.get()) {
    pool_ = std::make_unique<TypedObjectPool<GameSparksScoreDisplay>>(firstGameSparksScoreDisplay.get(), kInitialRows);
  }
  if (pool_) pool_->reset();
}

void LevelLeaderboardStrip::requestScores(const std::optional<std::string>& map, int level, Placed placed) {
  LevelLeaderboards& board = LevelLeaderboards::current();
  // Logged out, nothing is requested and placed isn't called, so the prompt stays up.
  if (!board.IsLoggedIn()) return;
  // No map and an empty map name both mean "main".
  const std::string mapID = map && !map->empty() ? *map : "main";
  const int count = EnvironmentController::instance().intForKey("map levels leaderboard request entry count", 10);
  const Ref<LevelLeaderboardStrip> self(this);
  board.TryGetHighScores(mapID, level, count, false,
                         [self, placed](std::optional<std::vector<LeaderboardEntry>> entries) {
                           LevelLeaderboardStrip* strip = self.get();
                           // The strip may have been destroyed or hidden by the time the answer
                           // comes; then it is dropped.
                           if (!strip || !strip->gameObject()->activeInHierarchy()) return;
                           strip->setShown(strip->gameSparksLoadingDisplay, false);
                           // A failed request and an empty board look the same to the player, and
                           // neither calls placed.
                           if (!entries || entries->empty()) {
                             strip->setShown(strip->gameSparksNoScores, true);
                             return;
                           }
                           const Placement placement = strip->place(*entries);
                           if (placed) placed(placement);
                         });
}

// Takes the entries in the order given, which must be by rising rank for gaps to be found. With
// ranks 1, 2, 7 (the player) and 8, the separator goes between 2 and 7, above is the row of rank 2
// and below that of rank 8. Above or below stays null when the player's row comes first or last.
LevelLeaderboardStrip::Placement LevelLeaderboardStrip::place(const std::vector<LeaderboardEntry>& entries) {
  Placement placement;
  placement.entryCount = entries.size();
  int previousRank = 0;
  bool belowPending = false;
  GameSparksScoreDisplay* last = nullptr;
  for (const LeaderboardEntry& entry : entries) {
    // Needs a ranked entry before it, so the first entry never gets a separator; 2 to 3 is no gap,
    // 2 to 4 is.
    if (previousRank > 0 && entry.Rank - previousRank > 1) {
      if (GameObject* separator = gameSparksScoreSeparator.get()) {
        separator->setActive(true);
        separator->transform()->setAsLastSibling();
        placement.separatorShown = true;
      }
    }
    // The player's own entry gets a row even without a rank or score; others without them are
    // skipped.
    if ((entry.Rank > 0 && entry.Score > 0) || entry.IsMe) {
      GameSparksScoreDisplay* row = pool_ ? pool_->nextItem() : nullptr;
      if (row) {
        row->ShowDisplay(entry);
        // Pooled rows can come back in any order, so each is moved to the end, behind an already
        // placed separator.
        row->transform()->setAsLastSibling();
        if (belowPending) {
          placement.below = row;
          belowPending = false;
        }
        if (entry.IsMe) {
          placement.player = row;
          placement.above = last;
          belowPending = true;
        }
        last = row;
      }
    }
    previousRank = entry.Rank;
  }
  // The scroll sums need the rows' final places.
  if (ScrollRect* scroll = scoreDisplayScroll.get())
    LayoutRebuilder::forceRebuildLayoutImmediate(scroll->content.get());
  return placement;
}

float LevelLeaderboardStrip::rowPosition(const GameSparksScoreDisplay& row, std::size_t activeCount,
                                         bool animating) const {
  const ScrollRect* scroll = scoreDisplayScroll.get();
  const auto* scrollRect = scroll ? scroll->gameObject()->getComponent<RectTransform>() : nullptr;
  const RectTransform* content = scroll ? scroll->content.get() : nullptr;
  const auto* rowRect = row.gameObject()->getComponent<RectTransform>();
  if (!scrollRect || !content || !rowRect) return 0.0f;
  const float spacing = scoreDisplayLayout.get() ? scoreDisplayLayout->spacing : 0.0f;
  const float step = rowRect->rect().width + spacing;
  const Transform* parent = row.transform()->parent();
  const float siblings = parent ? static_cast<float>(parent->childCount()) : 0.0f;
  float v = scrollRect->rect().width;
  float c = content->rect().width;
  // Subtracting the siblings that aren't active leaves the row's place among the shown ones, and
  // the -1 keeps one neighbour visible to its left. With a step of 236, 10 active of 12 siblings
  // and index 6, x is 236 * 3 = 708.
  float x =
      step * (static_cast<float>(activeCount) - siblings + static_cast<float>(row.transform()->siblingIndex()) - 1);
  if (animating) {
    // Content and view shrink alike, so their difference is unchanged and the target simply moves
    // one step to the left.
    c -= step;
    v -= step;
    x -= step;
  }
  // Content no wider than the view has nowhere to scroll.
  if (c <= v) return 0.0f;
  const float half = v * 0.5f;
  // Half the view cancels out, leaving x held between 0 and c - v: 708 with c = 2344 and v = 860
  // gives 708 / 1484, about 0.48. The early return above keeps the clamp's bounds in order and the
  // divisor above zero.
  return (std::clamp(x + half, half, c - half) - half) / (c - v);
}

void LevelLeaderboardStrip::scrollTo(float position) {
  if (ScrollRect* scroll = scoreDisplayScroll.get()) scroll->setHorizontalNormalizedPosition(position);
}

void LevelLeaderboardStrip::enableScrolling(bool enabled) {
  if (ScrollRect* scroll = scoreDisplayScroll.get()) scroll->horizontal = enabled;
}

}  // namespace carom
