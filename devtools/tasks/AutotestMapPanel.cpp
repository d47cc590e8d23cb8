/*
 * Plays the level map by rolling first between a level and a weighted draw from the map's other
 * buttons, and then, for a level, between the highest unlocked one and a random one. With the
 * daily challenge flag on, the queued turn does only that challenge instead. Level choices are
 * turned into object names and pressed as a finger at a screen point, while the drawn buttons are
 * pressed by name. The action list offers the same choices one by one, along with the chests and
 * chats found on the map.
 */
#include "devtools/tasks/AutotestMapPanel.h"

#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/config/MathExtensions.h"
#include "engine/text/AsciiCase.h"
#include "levels/catalogue/LevelController.h"
#include "meta/map/LevelButton.h"
#include "meta/map/MapController.h"
#include "meta/map/NarrativeMapButton.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr const char* kDailyChallengeButton = "DailyChallengeButton";

// Off unless the run-time argument carries a value that parses as true.
bool onlyDailyChallenge() {
  const std::string value = BuildTimeConfig::runTimeArgForFlag("-onlyDailyChallenge", "NO");
  return MathExtensions::parseBool(std::string_view(value), false);
}

}  // namespace

void AutotestMapPanel::ensureTable() {
  // Built once and then kept, so entries changed after the first use have no effect on the draws.
  if (lootTable) return;
  lootTable = std::make_unique<LootDropTable>();
  for (const LootEntry& entry : lootTableEntries) lootTable->addEntry(entry.lootKey, entry.lootPoints);
}

void AutotestMapPanel::queueTasks() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  // The flag is read each time tasks are queued. In this mode the step comes before the wait, and
  // pickButton is never queued.
  if (onlyDailyChallenge()) {
    queue(&AutotestMapPanel::dailyChallengeStep);
    bot->queueWait();
    return;
  }
  bot->queueWait();
  queue(&AutotestMapPanel::pickButton);
  bot->queueWait();
}

void AutotestMapPanel::dailyChallengeStep() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  if (bot->buttonIsShowing(kDailyChallengeButton, false)) {
    pressButtonWithName(kDailyChallengeButton);
    return;
  }
  // Going back to the main screen brings the button back once the challenge is due again.
  MenuController::clearToMain();
}

void AutotestMapPanel::pickButton() {
  // With the default chances, about 30% of picks go to a level: 0.3 * 0.6 = 18% to the highest and
  // 12% to a random one. The other 70% draw from the table.
  if (PlatformRandom::value() < levelButtonChance) {
    chooseLevel();
    return;
  }
  ensureTable();
  pressButtonWithName(lootTable->dropLoot(true));
}

void AutotestMapPanel::chooseLevel() {
  LevelController* levels = findObjectOfType<LevelController>();
  // Without a level controller the choice falls back to level 1, which also keeps the random range
  // below valid.
  const int highest = levels ? levels->highestLevelUnlocked() : 1;
  const bool pickHighest = PlatformRandom::value() < chanceLevelButtonWillBeHighest;
  if (pickHighest) {
    const MapController* map = findObjectOfType<MapController>();
    if (GameObject* next = map ? map->buttonForHighestUnlockedLevel() : nullptr) {
      // The next stop may be a chest or chat rather than a level, and its button sits on a child
      // object. If the stop is not of that kind, or holds no button, the highest level is pressed
      // by name instead.
      if (next->getComponent<NarrativeMapButton>() != nullptr) {
        if (Button* icon = next->getComponentInChildren<Button>()) {
          pressButton(icon);
          return;
        }
      }
    }
    pressLevelByName(levelButtonName(highest));
    return;
  }
  // The cast drops the fraction, so adding 0.999 gives the highest level nearly the same share as
  // the others without reaching the next number. With highest = 5 the range is 1.0 to 5.999,
  // giving 1 to 5; with highest = 1 it can only give 1.
  pressLevelByName(levelButtonName(static_cast<int>(PlatformRandom::range(1.0f, static_cast<float>(highest) + 0.999f))));
}

void AutotestMapPanel::pressDownOn(Button& button) {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  bot->resetActionInterval(AutotestController::kPressCountdown);
  // A button that yields no screen point gets no finger press, though the action interval has been
  // reset by then.
  if (const std::optional<Vector2> screen = AutotestController::screenPointOf(button)) {
    bot->pressFingerDownAtScreenPoint(*screen);
  }
}

void AutotestMapPanel::pressLevelByName(std::string_view name) {
  for (LevelButton* level : findObjectsOfType<LevelButton>()) {
    // The search goes on after a match, so objects sharing a name are all pressed. A name that
    // matches nothing presses nothing.
    if (!AsciiCase::equal(level->gameObject()->name(), name)) continue;
    if (Button* button = level->theButton.get()) pressDownOn(*button);
  }
}

void AutotestMapPanel::fillActionList() {
  ensureTable();
  const Ref<AutotestMapPanel> self(this);
  actions.emplace_back("Random Button", [self] {
    if (self) self->pickButton();
  });
  actions.emplace_back("Next Level", [self] {
    // The controller is looked up when the action runs, so the level is the highest unlocked at
    // that moment and not when the list was filled.
    LevelController* levels = findObjectOfType<LevelController>();
    if (self && levels) self->pressLevelByName(levelButtonName(levels->highestLevelUnlocked()));
  });
  actions.emplace_back("Next Level to 3star", [self] {
    LevelController* levels = findObjectOfType<LevelController>();
    if (self && levels) self->pressLevelByName(levelButtonName(levels->levelNumberForFirstLevelWithoutThreeStars()));
  });
  // The map's own buttons carry the level's name on the object that holds the button.
  for (LevelButton* level : findObjectsOfType<LevelButton>()) {
    // Only the comparison uses the lowered name, since starts_with minds case: "LevelButton-[7]"
    // passes as "levelbutton-[7]" but is listed under its own spelling.
    const std::string lowered = AsciiCase::toLower(level->gameObject()->name());
    if (!lowered.starts_with("levelbutton-") && !lowered.starts_with("mapchestbutton-") &&
        !lowered.starts_with("mapnarrativebutton-")) {
      continue;
    }
    actions.emplace_back(level->gameObject()->name(), [self, target = level->theButton] {
      if (self && target) self->pressDownOn(*target);
    });
  }
  // The chests and chats placed between the levels, by the name of the object that holds each.
  for (NarrativeMapButton* placed : findObjectsOfType<NarrativeMapButton>()) {
    const GameObject* icon = placed->buttonIcon.get();
    // An icon that is missing, inactive or without a button leaves the stop out of the list.
    Button* target = icon && icon->activeInHierarchy() ? icon->getComponentInChildren<Button>() : nullptr;
    if (target == nullptr) continue;
    // The button is held through a Ref and checked again at the press, as it may be gone by the
    // time the action is chosen.
    actions.emplace_back(placed->gameObject()->name(), [self, press = Ref<Button>(target)] {
      if (self && press) self->pressDownOn(*press);
    });
  }
  // Rolled once per filling, so the entry appears in about a quarter of the lists.
  if (PlatformRandom::value() > 0.75f) {
    actions.emplace_back("WumbleOfferButton", [self] {
      if (self) self->pressButtonWithName("WumbleOfferButton");
    });
  }
  // Lists each table key as a direct press by name, without the draw and its weights.
  for (const std::string& key : lootTable->allEntries()) {
    actions.emplace_back("[" + key + "]", [self, key] {
      if (self) self->pressButtonWithName(key);
    });
  }
}

}  // namespace carom
