#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/bot/AutotestTask.h"
#include "engine/loot/LootDropTable.h"
#include "engine/loot/LootEntry.h"

namespace carom {

class Button;

// The level map: now and then it chooses a level (most often the next one to play), otherwise it
// presses one of the map's buttons by weight.
class AutotestMapPanel : public AutotestTask {
 public:
  // Scene data.
  std::vector<LootEntry> lootTableEntries;
  std::unique_ptr<LootDropTable> lootTable;
  float levelButtonChance = 0.3f;
  float chanceLevelButtonWillBeHighest = 0.6f;

  static std::string levelButtonName(int level) { return "LevelButton-[" + std::to_string(level) + "]"; }

  void queueTasks() override;
  void fillActionList() override;
  void pickButton();
  void chooseLevel();
  // Presses every level button of that name (any case) the way a finger does.
  void pressLevelByName(std::string_view name);
  void dailyChallengeStep();

 private:
  void ensureTable();
  void pressDownOn(Button& button);
};

}  // namespace carom
