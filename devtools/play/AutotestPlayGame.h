#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "devtools/bot/AutotestTask.h"
#include "engine/loot/LootDropTable.h"
#include "engine/loot/LootEntry.h"
#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

namespace carom {

class AutotestAimHelper;

// The bot's turn in a level, on the game view: while the game waits for aim input it presses an
// in-level button now and then (drawn by weight) or aims and throws; while the balls fly it
// recalls them when a turn runs long.
class AutotestPlayGame : public AutotestTask {
 public:
  static constexpr double kLongTurnSeconds = 6.5;
  static constexpr float kOnboardingChance = 0.2f;
  static constexpr const char* kHighlightPanel = "playfieldHighlightPanel";
  static constexpr const char* kPauseKey = "pauseButton";
  static constexpr float kFirstLegSeconds = 0.4f;
  static constexpr float kSecondLegSeconds = 0.7f;
  static constexpr double kTurnCheckSeconds = 0.5;
  static constexpr int kTurnChecks = 121;

  // Scene data.
  float chanceToPressBombButton = 0.1f;
  bool isOnboarding = false;
  std::vector<LootEntry> lootTableEntries;

  bool didBoot = false;
  bool allowPauseButton = true;
  bool autoplayScripted = false;
  double lastTurnTime = 0.0;
  std::unique_ptr<LootDropTable> lootTable;
  Ref<AutotestAimHelper> aimHelper;
  bool modeNeedsChange = false;

  void queueTasks() override;
  void fillActionList() override;

  void checkForAimReady();
  void maybePressAButton();
  bool assistedPressButton();
  void assistedAim();
  void fakeDragAndAim(bool allowAssist);
  void dragAndAim(Vector2 start, Vector2 end);
  void autoplayUntilEndOfLevel();
  void autoThrowSingle();
  // Ends the turn wait when one of its conditions shows, or on its 121st check.
  void waitTillTurnEnds(std::function<void()> complete);

 protected:
  void awake() override;

 private:
  void boot();
  void ensureTable();
  AutotestAimHelper* findAimHelper();
  void restoreMode();
  bool pressChanceWins();
  bool turnHasEnded() const;
  void dragLeg(Vector2 from, Vector2 to, float seconds, std::function<void()> then);
  void recallWhenTurnRunsLong();
  static Routine turnWait(Ref<AutotestPlayGame> self, std::function<void()> complete);

  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
