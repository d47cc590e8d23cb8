/*
 * Runs the picture sweeps that stretch over several frames, and hides and restores the bars around
 * map pictures. The map, shop and compass sweeps are routines started on AnimationHelper, while
 * the chat sweep is driven by notifications with a time limit. A sweep holds the proof bot's
 * runner while it works and has to release it however it ends. The length of the first map sweep
 * and the saved look of the bars are kept here between calls.
 */
#include "devtools/proof/ProofBotSweeps.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "devtools/bot/AutotestController.h"
#include "devtools/proof/AutotestProofBot.h"
#include "devtools/script/AutotestScriptController.h"
#include "economy/shop/ShopPanel.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "meta/compass/CompassPanel.h"
#include "meta/map/MapController.h"
#include "meta/map/MapScrollInput.h"
#include "meta/mapscreen/MapPanel.h"
#include "meta/narrative/NarrativeChatPanel.h"
#include "meta/narrative/NarrativeController.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Routine.h"
#include "platform/render/Camera.h"
#include "playfield/camera/GameCamera.h"
#include "screens/hud/BottomBar.h"
#include "screens/hud/TopBar.h"
#include "ui/panels/CloseButton.h"

namespace carom {
namespace {

GameObject* runnerObject() {
  AutotestScriptController* runner = AutotestScriptController::instance();
  return runner ? runner->gameObject() : nullptr;
}

GameObject* botObject() {
  AutotestController* bot = AutotestController::instance();
  return bot ? bot->gameObject() : nullptr;
}

// Without a scheduler the routine is dropped, and with it the release at its end. The hold is
// released here instead, because startShopSweep has already taken it by this point.
void startOnScheduler(Routine routine) {
  if (AnimationHelper* host = AnimationHelper::instance()) {
    host->startRoutine(std::move(routine));
  } else {
    AutotestProofBot::holdRunner(false);
  }
}

// Pictures the first sweep of the run took; none before it ends.
std::optional<int> firstMapSweepLength;

Routine mapSweep() {
  AutotestProofBot::holdRunner(true);
  const std::optional<int> fixedLength = firstMapSweepLength;
  // Counts the pictures still to come after the next one. A known length of 10 starts it at 9 and
  // gives 10 pictures, as the loop ends when it falls below 0. It is shared because the observer
  // below changes it while the routine is waiting.
  auto counter = std::make_shared<int>(fixedLength ? *fixedLength - 1 : ProofBotSweeps::kMapShotLimit);
  int shots = 0;
  MapController* map = MapController::instance();
  Ref<MapScrollInput> scroll = map ? map->scrollInput : Ref<MapScrollInput>();
  if (MapScrollInput* input = scroll.get()) {
    // Goes two screens against the direction of the sweep before the first picture.
    input->scrollOneScreen(1.0f);
    input->scrollOneScreen(1.0f);
  }
  GameObject* owner = runnerObject();
  NotificationServer& bus = NotificationServer::instance();
  // A registration left by an earlier pass would be refused: it goes first.
  bus.removeObserver(owner, MapController::kComingSoonDidSpawn);
  // Only a sweep of unknown length listens; a fixed one must not be cut short. When the arrival
  // comes while the routine waits for a frame, the counter set to 2 leaves three more pictures.
  if (!fixedLength) {
    bus.addObserver(owner, MapController::kComingSoonDidSpawn, NotificationServer::SimpleAction([owner, counter] {
                      NotificationServer::instance().removeObserver(owner, MapController::kComingSoonDidSpawn);
                      *counter = 2;
                    }));
  }
  co_await nextFrame();
  while (true) {
    AutotestProofBot::capture("MAP");
    ++shots;
    MapScrollInput* input = scroll.get();
    if (input != nullptr) input->scrollOneScreen(-1.0f);
    // The far end of the map stands for the section's arrival when it never comes.
    if (!fixedLength && (input == nullptr || input->rightEdgeIsOnScreen()) && *counter > 2) *counter = 2;
    if (--*counter < 0) break;
    co_await nextFrame();
  }
  // Stored only after the loop has run through, so later sweeps take the same number of pictures.
  if (!fixedLength) firstMapSweepLength = shots;
  // Matters when the section did not arrive, as the observer is then still registered.
  NotificationServer::instance().removeObserver(runnerObject(), MapController::kComingSoonDidSpawn);
  co_await nextFrame();
  AutotestProofBot::holdRunner(false);
}

// Shared by both chat observers and the time limit. The counter runs down to the next picture, and
// the flag lets only the first of chat end and time limit close the watch.
struct ChatWatch {
  int shotCounter = 3;
  bool finished = false;
};

void endChatWatch(const std::shared_ptr<ChatWatch>& watch) {
  if (watch->finished) return;
  watch->finished = true;
  GameObject* owner = botObject();
  NotificationServer::instance().removeObserver(owner, NarrativeChatPanel::kMessageDidFinish);
  NotificationServer::instance().removeObserver(owner, NarrativeChatPanel::kChatDidFinish);
  AnimationHelper::playAfterDelay(AnimationHelper::instance(), 0.25f, [] { AutotestProofBot::holdRunner(false); });
}

// Expects the hold to be taken already, unlike the map and compass routines, which take their own.
// The page limit ends the loop even if the shop keeps reporting another button.
Routine shopSweep() {
  ShopPanel* shop = findObjectOfType<ShopPanel>();
  if (shop != nullptr) {
    if (ScrollRect* scroll = shop->scrollRect.get()) scroll->inertia = false;
  }
  AutotestProofBot::capture();
  co_await waitForSeconds(0.1f);
  for (int page = 0; page < ProofBotSweeps::kPageLimit; ++page) {
    // Looked up again after the waits, since the panel may have closed meanwhile. The call in the
    // condition already takes away one button and the line after it a second: 5 buttons go as 2, 2
    // and 1, which makes four pictures with the opening one.
    shop = findObjectOfType<ShopPanel>();
    if (shop == nullptr || !shop->deactivateTopShopButton()) break;
    shop->deactivateTopShopButton();
    co_await waitForSeconds(0.1f);
    AutotestProofBot::capture();
    co_await nextFrame();
  }
  AutotestProofBot::holdRunner(false);
}

Routine compassSweep() {
  AutotestProofBot::holdRunner(true);
  AutotestProofBot::capture();
  co_await nextFrame();
  for (int page = 0; page < ProofBotSweeps::kPageLimit; ++page) {
    CompassPanel* compass = findObjectOfType<CompassPanel>();
    if (compass == nullptr || !compass->deactivateTopButtons()) break;
    co_await waitForSeconds(0.2f);
    AutotestProofBot::capture();
    co_await nextFrame();
  }
  AutotestProofBot::holdRunner(false);
}

// The bars as they stood before the map shots; the screens do not bring them back themselves.
struct HudLook {
  bool topNav = false;
  bool pause = false;
  bool topBackdrop = false;
  bool score = false;
  bool bottomNav = false;
  bool menuBackdrop = false;
  bool mapBackdrop = false;
  bool camera = false;
};
// Holds a value only from a clear until the next restore.
std::optional<HudLook> hudBeforeMapShots;

bool shows(const Ref<GameObject>& object) { return object && object->activeSelf(); }

// A bar that does not exist leaves its fields false, so the restore asks for those parts to be
// hidden.
HudLook currentHud() {
  HudLook look;
  if (const TopBar* top = TopBar::bar()) {
    look.topNav = top->navIsShowing;
    look.topBackdrop = shows(top->barBackdropMenu);
    look.score = shows(top->scorePanel);
  }
  if (const BottomBar* bottom = BottomBar::bar()) {
    look.bottomNav = bottom->navIsShowing;
    look.menuBackdrop = shows(bottom->barBackdropMenu);
    look.mapBackdrop = shows(bottom->barBackdropMap);
  }
  if (const CloseButton* close = CloseButton::instance()) look.pause = shows(close->pauseButton);
  const Camera* camera = GameCamera::camera();
  look.camera = camera != nullptr && camera->enabled();
  return look;
}

}  // namespace

void ProofBotSweeps::restoreScreenAfterMapShots() {
  if (!hudBeforeMapShots) return;
  // Taking the look out empties the slot: a second restore does nothing, and the next clear
  // records the bars afresh.
  const HudLook look = *std::exchange(hudBeforeMapShots, std::nullopt);
  if (MapPanel* map = findObjectOfType<MapPanel>()) map->showTabs();
  TopBar::showNavButtons(look.topNav);
  TopBar::showPause(look.pause);
  TopBar::showBarBackdropMenu(look.topBackdrop);
  TopBar::showScore(look.score);
  if (BottomBar* bottom = BottomBar::bar()) {
    setActive(bottom->barBackdropMenu, look.menuBackdrop);
    setActive(bottom->barBackdropMap, look.mapBackdrop);
  }
  BottomBar::showNavButtons(look.bottomNav);
  if (Camera* camera = GameCamera::camera()) camera->setEnabled(look.camera);
}

void ProofBotSweeps::clearScreenForMapShots() {
  // Saved only when nothing is held yet. Event maps clear the screen once per map, and from the
  // second on the bars are already hidden; saving again would record that, and the restore would
  // leave them hidden.
  if (!hudBeforeMapShots) hudBeforeMapShots = currentHud();
  if (MapPanel* map = findObjectOfType<MapPanel>()) map->hideTabs();
  CloseButton::show(false);
  TopBar::showNavButtons(false);
  TopBar::showPause(false);
  TopBar::showBarBackdropMenu(false);
  TopBar::showScore(false);
  if (BottomBar* bottom = BottomBar::bar()) {
    setActive(bottom->barBackdropMenu, false);
    setActive(bottom->barBackdropMap, false);
  }
  BottomBar::showGameButtons(false);
  BottomBar::showNavButtons(false);
  if (Camera* camera = GameCamera::camera()) camera->setEnabled(false);
}

void ProofBotSweeps::startMapSweep() { startOnScheduler(mapSweep()); }

// The next map sweep then counts as the first again and measures a new length.
void ProofBotSweeps::forgetMapSweepLength() { firstMapSweepLength.reset(); }

void ProofBotSweeps::startChatSweep(int levelNumber) {
  auto watch = std::make_shared<ChatWatch>();
  GameObject* owner = botObject();
  NotificationServer& bus = NotificationServer::instance();
  bus.removeObserver(owner, NarrativeChatPanel::kMessageDidFinish);
  bus.removeObserver(owner, NarrativeChatPanel::kChatDidFinish);
  bus.addObserver(owner, NarrativeChatPanel::kMessageDidFinish, NotificationServer::SimpleAction([watch] {
                    // Pictures each third message: the counter goes from 3 to 2 and 1 without one,
                    // takes it at 0 and starts over.
                    if (watch->finished || --watch->shotCounter > 0) return;
                    AutotestProofBot::capture();
                    watch->shotCounter = 3;
                  }));
  bus.addObserver(owner, NarrativeChatPanel::kChatDidFinish, NotificationServer::SimpleAction([watch] {
                    if (watch->finished) return;
                    // At 2 or less, messages have come since the last picture. After 7 messages
                    // the counter stands at 2 and the end is pictured; after 6 it is back at 3 and
                    // nothing is added.
                    if (watch->shotCounter <= 2) AutotestProofBot::capture();
                    endChatWatch(watch);
                  }));
  // The hold and the observers are in place before the chat starts, so its first notifications are
  // not missed.
  AutotestProofBot::holdRunner(true);
  NarrativeController::showNarrativeChat(levelNumber, [] {});
  // Keeps a chat that does not end from holding the runner for good. If the watch is already
  // closed, this does nothing.
  AnimationHelper::playAfterDelay(AnimationHelper::instance(), kChatTimeLimit, [watch, levelNumber] {
    if (watch->finished) return;
    KDebug::LogError("[AutotestProofBot] The chat of level " + std::to_string(levelNumber) + " never finished");
    endChatWatch(watch);
  });
}

void ProofBotSweeps::startShopSweep() {
  AutotestProofBot::holdRunner(true);
  startOnScheduler(shopSweep());
}

void ProofBotSweeps::startCompassSweep() { startOnScheduler(compassSweep()); }

}  // namespace carom
