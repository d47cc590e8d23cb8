#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "services/backend/GameSparksScoreEntry.h"

namespace carom {

class DailySeededBadgeDisplay;
class GameObject;
class GameSparksScoreDisplay;
class Text;

// The daily seeded block of the progress panel's leaderboards: today's standings in the player's
// tier with the countdown to the next local midnight, or, while an earlier day's result waits, its
// tier and the claim of its prize. Shown only to a logged-in player with the daily seeded mode and
// "enable daily seeded leaderboard" on. Answers that arrive once the block is hidden are dropped.
class DailySeededLeaderboardDisplay : public Component {
 public:
  using Action = std::function<void()>;
  static constexpr int kPoolSize = 10;
  static constexpr int kShownRows = 5;

  Ref<GameObject> dailyLeaderboardLoadingDisplay;
  Ref<GameObject> dailyLeaderboardProgressDisplay;
  Ref<GameObject> dailyLeaderboardPrizeDisplay;
  Ref<Text> dailyLeaderboardTierText;
  Ref<DailySeededBadgeDisplay> tierBadge;
  // The template row: pooled rows go right after it among its siblings.
  Ref<GameSparksScoreDisplay> firstDailyLeaderboardDisplay;
  Ref<Text> dailyLeaderboardFinishesTimePrefix;
  Ref<Text> dailyLeaderboardFinishesInTimerText;

  std::vector<Ref<GameSparksScoreDisplay>> dailyLeaderboardDisplayPool;
  bool hasDisplayedProgressBefore = false;
  int storedPrizeTier = -1;
  // Called one frame after the block has drawn a backend answer (the panel's layout refresh).
  Action refreshAction;

  void updateDailyLeaderboardDisplay(Action refreshLeaderboardsLayout);
  void playDailyEventButtonWasPressed();
  void prizeButtonWasPressed();
  // The pooled rows in use, in their order on screen.
  std::vector<GameSparksScoreDisplay*> shownRows() const;

 private:
  void showGroup(const Ref<GameObject>& shown);
  void showTier(int tier);
  void requestPrizeTier();
  void requestStandings();
  void standingsReceived(const std::vector<GameSparksScoreEntry>& entries);
  GameSparksScoreDisplay* nextRow(std::size_t& used);
  void refreshNextFrame();
  Routine countdownRoutine();
};

}  // namespace carom
