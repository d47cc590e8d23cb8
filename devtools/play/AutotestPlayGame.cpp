/*
 * Plays the bot's turn: checkForAimReady, queued between two waits, presses a button or aims while
 * the game waits for a drag, and otherwise may recall the balls. Aiming goes through the aim
 * helper, or through a two-leg fake drag when there is none. Both switch the controller to mode
 * none and set modeNeedsChange, and restoreMode puts autoplay back when the throw completes or a
 * panel moves out first. lastTurnTime, set when these throws complete, is what a long turn is
 * measured from.
 */
#include "devtools/play/AutotestPlayGame.h"

#include <memory>
#include <string>
#include <utility>

#include "devtools/play/AutotestAimHelper.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/board/PooledBlock.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "playfield/aim/DragInput.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "screens/hud/BottomBar.h"
#include "screens/hud/PlayerMagnetButton.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMessages.h"

namespace carom {
namespace {

constexpr int kPlayRowBeforeLast = 6;
constexpr int kLastRow = 7;
constexpr int kCrowdedBoard = 20;
constexpr int kRowSevenCrowd = 3;

bool dangerous(BlockType type) {
  return BlockKinds::isArmorBlock(type) || type == BlockType::ooze || type == BlockType::scatter ||
         type == BlockType::pinata || type == BlockType::jelly;
}

}  // namespace

void AutotestPlayGame::awake() {
  AutotestTask::awake();
  addMessageHandler(PanelMessages::panelDidMoveOut, [this](const std::any&) {
    if (modeNeedsChange) restoreMode();
  });
}

void AutotestPlayGame::boot() {
  if (didBoot) return;
  didBoot = true;
  NotificationServer& notifications = NotificationServer::instance();
  observers_.push_back(notifications.subscribe(gameObject(), "LevelDidEnd", NotificationServer::SimpleAction([] {})));
  observers_.push_back(notifications.subscribe(gameObject(), "RowCountDidChange", NotificationServer::SimpleAction([] {
                                                 EnvironmentController::instance().floatForKey("advanceTimeSpeed", 1.0f);
                                               })));
  // Outside aiming, onboarding does nothing but press buttons, so a chance of 0 would leave the
  // bot all but idle there.
  if (isOnboarding && chanceToPressBombButton == 0.0f) {
    chanceToPressBombButton = kOnboardingChance;
    KDebug::LogError("[AutotestPlayGame] the chanceToPressBombButton field on the panel " + gameObject()->name() +
                     " is zeroed out. Setting sensible value but needs fixing");
  }
}

// Builds the table on first use and keeps it, so entries changed after that have no effect on the
// draws.
void AutotestPlayGame::ensureTable() {
  if (lootTable) return;
  lootTable = std::make_unique<LootDropTable>();
  for (const LootEntry& entry : lootTableEntries) lootTable->addEntry(entry.lootKey, entry.lootPoints);
}

AutotestAimHelper* AutotestPlayGame::findAimHelper() {
  if (!aimHelper) aimHelper = Ref<AutotestAimHelper>(findObjectOfType<AutotestAimHelper>());
  return aimHelper.get();
}

void AutotestPlayGame::queueTasks() {
  boot();
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  bot->queueWait();
  queue(&AutotestPlayGame::checkForAimReady);
  bot->queueWait();
}

void AutotestPlayGame::fillActionList() {
  ensureTable();
  const Ref<AutotestPlayGame> self(this);
  actions.emplace_back("Autoplay til panel Change", [self] {
    if (self) self->autoplayUntilEndOfLevel();
  });
  actions.emplace_back("Pick Button from Loot Table", [self] {
    if (self) self->maybePressAButton();
  });
  actions.emplace_back("Fake Drag and Aim", [self] {
    if (self) self->assistedAim();
  });
  actions.emplace_back("AutoThrowSingle", [self] {
    if (self) self->autoThrowSingle();
  });
  for (const std::string& key : lootTable->allEntries()) {
    actions.emplace_back("[" + key + "]", [self, key] {
      if (self) self->pressButtonWithName(key);
    });
  }
}

bool AutotestPlayGame::pressChanceWins() { return PlatformRandom::value() <= chanceToPressBombButton; }

// A highlight panel or an inactive view ends the check before any action. Assisted aiming first
// lets assistedPressButton decide from the board, and aims only when that returns false; otherwise
// one chance draw picks between pressing and aiming. Onboarding never reaches the recall.
void AutotestPlayGame::checkForAimReady() {
  if (MenuController::panelIsShowing(kHighlightPanel)) return;
  if (!gameObject()->activeInHierarchy()) return;
  const AutotestController* bot = controller();
  if (DragInput::isActiveAndWaitingForDragInput()) {
    if (bot != nullptr && bot->useAssistedAiming) {
      if (!assistedPressButton()) assistedAim();
    } else if (pressChanceWins()) {
      maybePressAButton();
    } else {
      assistedAim();
    }
    return;
  }
  if (isOnboarding) {
    if (pressChanceWins()) {
      KDebug::LogGreen("maybePressAButton");
      maybePressAButton();
    }
    return;
  }
  recallWhenTurnRunsLong();
}

void AutotestPlayGame::recallWhenTurnRunsLong() {
  // Nothing here updates lastTurnTime, so after a throw at 20.0 recalls start once the clock
  // passes 26.5 and repeat on later checks until another throw sets the time.
  if (Time::timeSinceLevelLoad() - lastTurnTime <= kLongTurnSeconds) return;
  BottomBar* bar = findObjectOfType<BottomBar>();
  PlayerMagnetButton* magnet = bar && bar->magnetButtonIsIn ? bar->magnetButton.get() : nullptr;
  AutotestController* bot = controller();
  if (magnet == nullptr || bot == nullptr) return;
  if (Button* button = magnet->getComponent<Button>()) bot->moveFingerToButton(button, 0.2f);
  const Ref<PlayerMagnetButton> recall(magnet);
  // The finger's move takes 0.2 s, so the balls are pulled back just after it reaches the button.
  AnimationHelper::playAfterDelay(this, 0.25f, [recall] {
    if (PlayerMagnetButton* button = recall.get()) button->pullBackBalls();
  });
}

void AutotestPlayGame::maybePressAButton() {
  ensureTable();
  const std::string key = lootTable->dropLoot(true);
  KDebug::LogGreen("maybe:::: " + key + " " + (allowPauseButton ? "True" : "False"));
  // A barred pause key is dropped without a second draw, so this call then presses nothing.
  if (key == kPauseKey && !allowPauseButton) return;
  pressButtonWithName(key);
}

// Returns true when the turn was spent on a button, even if the draw came up with a barred pause
// key, and the caller then does not aim. After the low-block case, the tests are tried in order
// with a fresh draw each, so a failed one still leaves a chance for the next.
bool AutotestPlayGame::assistedPressButton() {
  const PlaytimeOverseer* director = findObjectOfType<PlaytimeOverseer>();
  if (director == nullptr) return false;
  if (director->lowBlocks()) {
    if (!pressChanceWins()) return false;
    maybePressAButton();
    return true;
  }
  const ProceduralLevelFactory* board = director->levelBuilder();
  if (board == nullptr) return false;
  int inLastRow = 0;
  bool danger = false;
  for (const PooledBlock* block : board->allActiveBlocks()) {
    if (block->rowInPlayfield < kPlayRowBeforeLast) continue;
    if (block->rowInPlayfield == kLastRow) ++inLastRow;
    if (dangerous(block->currentType())) {
      danger = true;
      // Leaving here also ends the count, so inLastRow holds only the last-row blocks seen up to
      // the first dangerous one.
      break;
    }
  }
  if (inLastRow >= kRowSevenCrowd && PlatformRandom::value() <= 0.5f) {
    maybePressAButton();
    return true;
  }
  if (danger && pressChanceWins()) {
    maybePressAButton();
    return true;
  }
  if (static_cast<int>(board->allActiveBlocks().size()) > kCrowdedBoard && pressChanceWins()) {
    maybePressAButton();
    return true;
  }
  return false;
}

void AutotestPlayGame::restoreMode() {
  if (AutotestController* bot = controller()) {
    bot->changeMode(autoplayScripted ? AutotestMode::scriptedAutoplay : AutotestMode::autoplay);
  }
  modeNeedsChange = false;
}

void AutotestPlayGame::assistedAim() {
  AutotestAimHelper* helper = findAimHelper();
  if (helper == nullptr) {
    // Passing true would come straight back here while assisted aiming is on and recurse without
    // end.
    fakeDragAndAim(false);
    return;
  }
  if (AutotestController* bot = controller()) bot->changeMode(AutotestMode::none);
  modeNeedsChange = true;
  const Ref<AutotestPlayGame> self(this);
  helper->beginAim([self] {
    AutotestPlayGame* task = self.get();
    if (task == nullptr) return;
    // A long turn is measured from this throw too, or every aimed turn would be recalled at once.
    task->lastTurnTime = Time::timeSinceLevelLoad();
    task->restoreMode();
  });
}

void AutotestPlayGame::fakeDragAndAim(bool allowAssist) {
  const AutotestController* bot = controller();
  if (allowAssist && bot != nullptr && bot->useAssistedAiming) {
    assistedAim();
    return;
  }
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  const Vector2 start{width / 2.0f, height / 2.0f};
  // On a 1000 by 2000 screen the drag starts at (500, 1000) and ends with x from 100 to 900 and y
  // from 300 to 1100, since the shift of 100 is added after the random part.
  const Vector2 end{start.x + PlatformRandom::range(-0.4f * width, 0.4f * width),
                    start.y + PlatformRandom::range(-0.4f * height, 0.0f) + 100.0f};
  dragAndAim(start, end);
}

// Each step feeds the same point to the aim input and to the finger, so the finger follows the
// drag; the callback is handed to the lerp as its completion, which is how the legs are chained.
void AutotestPlayGame::dragLeg(Vector2 from, Vector2 to, float seconds, std::function<void()> then) {
  AnimationHelper::lerpMe(
      this, seconds,
      [from, to](float t) {
        const Vector2 at = Vector2::lerp(from, to, t);
        if (DragInput* input = findObjectOfType<DragInput>()) input->dragAtPosition(at, false);
        if (AutotestController* bot = controller()) {
          bot->downFinger();
          bot->moveFingerToScreenPoint(at, 0.0f);
          bot->downFinger();
        }
      },
      std::move(then));
}

void AutotestPlayGame::dragAndAim(Vector2 start, Vector2 end) {
  AutotestController* bot = controller();
  if (DragInput* input = findObjectOfType<DragInput>()) input->beginDragAtPosition(start, false, 0.0f);
  if (bot != nullptr) {
    bot->downFinger();
    bot->moveFingerToScreenPoint(start, 0.0f);
    bot->downFinger();
    bot->changeMode(AutotestMode::none);
  }
  modeNeedsChange = true;
  const Ref<AutotestPlayGame> self(this);
  // The path turns at a corner: first vertically to the end height, then sideways. From (500,
  // 1000) to (700, 400) it passes (500, 400).
  const Vector2 corner{start.x, end.y};
  dragLeg(start, corner, kFirstLegSeconds, [self, corner, end] {
    AutotestPlayGame* task = self.get();
    if (task == nullptr) return;
    if (AutotestController* drag = controller()) drag->logAction("play:drag-halfway");
    task->dragLeg(corner, end, kSecondLegSeconds, [self] {
      AutotestPlayGame* done = self.get();
      if (done == nullptr) return;
      AutotestController* owner = controller();
      if (owner != nullptr) owner->logAction("play:drag-COMPLETE");
      // The drag ends before the finger is lifted and the mode restored, so autoplay comes back
      // only after the throw.
      if (DragInput* input = findObjectOfType<DragInput>()) input->dragDidEnd(false);
      done->lastTurnTime = Time::timeSinceLevelLoad();
      if (owner != nullptr) {
        owner->upFinger();
        owner->activateFinger(false);
      }
      done->restoreMode();
    });
  });
}

void AutotestPlayGame::autoplayUntilEndOfLevel() {
  if (AutotestController* bot = controller()) {
    bot->shouldProcessTestScripts = false;
    bot->changeMode(AutotestMode::scriptedAutoplay);
  }
  allowPauseButton = false;
  // From now on restoreMode returns to scriptedAutoplay instead of plain autoplay.
  autoplayScripted = true;
}

void AutotestPlayGame::autoThrowSingle() {
  AutotestAimHelper* helper = findAimHelper();
  AutotestController* bot = controller();
  if (helper == nullptr || bot == nullptr) return;
  bot->changeMode(AutotestMode::none);
  // Keeps the panel handler from restoring autoplay during this throw; its completion sets mode
  // scripted instead, and lastTurnTime stays as it was.
  modeNeedsChange = false;
  helper->beginAim([] {
    if (AutotestController* owner = controller()) owner->changeMode(AutotestMode::scripted);
  });
}

bool AutotestPlayGame::turnHasEnded() const {
  return MenuController::panelIsShowing(kHighlightPanel) || MenuController::panelIsShowing(GameSuccessPanel::kPanelName) ||
         !gameObject()->activeInHierarchy() || DragInput::isActiveAndWaitingForDragInput();
}

// Takes its arguments by value, so they live in the coroutine frame across the waits. The callback
// runs on every way out of the loop, including a destroyed task and the timeout.
Routine AutotestPlayGame::turnWait(Ref<AutotestPlayGame> self, std::function<void()> complete) {
  for (int check = 1;; ++check) {
    co_await waitForSecondsRealtime(static_cast<float>(kTurnCheckSeconds));
    const AutotestPlayGame* task = self.get();
    // Tested before the end conditions, so check 121, about 60.5 s in, counts as a timeout even if
    // the turn has just ended.
    if (check >= kTurnChecks) {
      KDebug::Log("waitForEndOfTurn timed out!!!");
      break;
    }
    if (task == nullptr || task->turnHasEnded()) break;
  }
  if (complete) complete();
}

void AutotestPlayGame::waitTillTurnEnds(std::function<void()> complete) {
  // With no AnimationHelper the wait never starts and the callback is never called.
  if (AnimationHelper* host = AnimationHelper::instance()) {
    host->startRoutine(turnWait(Ref<AutotestPlayGame>(this), std::move(complete)));
  }
}

}  // namespace carom
