/*
 * Adds the bot's actions for picturing the main map, the event maps, the boot screen, notices,
 * assorted panels and adverts. An action names a panel, a delay and a callback, and the callbacks
 * do the work later, so anything read in a method's own body is as it stood when the actions were
 * added. Callbacks look controllers up afresh and skip those that are null. The map groups hide
 * the bars through ProofBotSweeps before their pictures and have to restore them at the end,
 * because the saved look of the bars is kept there in between.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/proof/AutotestProofBot.h"
#include "devtools/proof/ProofBotSweeps.h"
#include "economy/shop/MiniShopPanel.h"
#include "economy/store/PurchaseErrorPanel.h"
#include "economy/store/RestoreCompletePanel.h"
#include "engine/assets/AssetProxy.h"
#include "engine/commands/Command.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/storage/PersistentStorage.h"
#include "foundation/cloudsave/CloudSavePanel.h"
#include "foundation/cloudsave/SignIntoGooglePanel.h"
#include "foundation/startup/BootLoadingPanel.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/ICloudSaveProvider.h"
#include "meta/events/EventMeta.h"
#include "meta/events/EventsController.h"
#include "meta/map/MapController.h"
#include "meta/map/MapScrollInput.h"
#include "platform/core/GameObject.h"
#include "screens/adverts/InterstitialPresentationPanel.h"
#include "screens/adverts/LastLifeAdPanel.h"
#include "screens/hud/BottomBar.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// Null when there is no map or it has no scroll input. Callers fetch it anew inside their own
// action instead of keeping the pointer, and test it before use.
MapScrollInput* mapScroll() {
  MapController* map = MapController::instance();
  return map ? map->scrollInput.get() : nullptr;
}

// Closes the event map group: the event is unloaded and the panels cleared before the map scrolls,
// and the bars come back last. The restore does nothing when no earlier clear has saved a look.
void backToMainMap() {
  if (EventsController* events = EventsController::instance()) events->unloadActiveEvent();
  MenuController::clearToMain();
  if (MapController* map = MapController::instance()) map->scrollToLevelIndex(3, false, false);
  ProofBotSweeps::restoreScreenAfterMapShots();
}

// The proof event line for an event definition: visible in development builds, for all time.
Command proofEventLine(const std::string& definitionId) {
  // The fields are separated by tabs and the id goes in twice, once behind the prefix and once
  // bare: abc gives proofBotFakeyabc and then abc. An id that held a tab itself would shift the
  // fields after it.
  const std::string line = "scheduleEvent\tproofBotFakey" + definitionId + "\t" + definitionId +
                           "\t1970-01-01 12:00:01 am\t1970-01-01 11:59:59 pm\tYES\tNO\t"
                           "events_list_disco_event_header\tcrafting_ingredient:3\tstandard";
  return Command(line, true, true, false);
}

// Brings up one event map and hides the bars. An event is scheduled only when eventForMapExists
// finds none for the name. A name without a definition is logged and returns early, before
// anything is activated, loaded or hidden.
void loadEventMapNamed(const std::string& name) {
  EventsController* events = EventsController::instance();
  if (events == nullptr) return;
  if (!events->eventForMapExists(name)) {
    const std::shared_ptr<EventMeta> definition = events->eventWithMap(name);
    if (!definition) {
      KDebug::LogRed("CANNOT FIND EVENT WITH MAP: " + name);
      return;
    }
    events->scheduleEvent(proofEventLine(definition->configID));
  }
  events->setEventActiveWithMapSection(name);
  if (MapController* map = MapController::instance()) map->loadEventMap(events->mapSectionWithName(name));
  ProofBotSweeps::clearScreenForMapShots();
}

// Another device's copy of this game as a cloud store hands it in: the state as it is now under a
// game id of its own, so the save choice compares two real saves. It takes no uploads.
class OtherDeviceCopy final : public ICloudSaveProvider {
 public:
  // Has to run before the copy is handed in, as both strings are empty until then. The id is
  // generated anew on each call.
  void takeState(PersistentStorage& state) {
    gameState_ = state.storeAsString();
    gameId_ = GameStateController::generateCloudSaveID();
  }
  bool CloudSaveIsReady() override { return false; }
  void SetCloudSaveStringForKey(std::string_view, std::string_view) override {}
  // Only these two keys have an answer. Any other gives nullopt, which a caller can tell apart
  // from a stored but empty string.
  std::optional<std::string> GetCloudSaveStringForKey(std::string_view key) override {
    if (key == "gamestate") return gameState_;
    if (key == "gameid") return gameId_;
    return std::nullopt;
  }
  void UploadCloudSave(std::function<void(bool success)> completion) override {
    // Calling an empty std::function throws, hence the test. The failure is reported at once,
    // before this method returns.
    if (completion) completion(false);
  }

 private:
  std::string gameState_;
  std::string gameId_;
};

// The store opens its save choice itself when a copy of another game arrives.
void handInOtherDeviceCopy() {
  // Static because the store is given its address: a local would be gone when this function
  // returns, while the store may still read from it.
  static OtherDeviceCopy copy;
  GameStateController* store = GameStateController::instance();
  if (store == nullptr || store->store() == nullptr) return;
  copy.takeState(*store->store());
  store->cloudDidUpdate(&copy);
}

}  // namespace

// Clears the bars and goes to the left edge, starts the sweep, then puts map and bars back. The
// sweep runs on as a routine after its action has returned; the closing action relies on the hold
// that the routine keeps on the runner until its last picture.
void AutotestProofBot::loadMap() {
  addAction("mapPanel", D(1.0f), [] {
    logStart("loadMap");
    ProofBotSweeps::clearScreenForMapShots();
    if (MapScrollInput* scroll = mapScroll()) scroll->snapToLeftEdge();
  });
  addAction("mapPanel", D(0.2f), [] { ProofBotSweeps::startMapSweep(); });
  addAction("mapPanel", D(1.0f), [] {
    if (MapController* map = MapController::instance()) map->unloadEventMap();
    MenuController::clearToMain();
    if (MapController* map = MapController::instance()) map->scrollToLevelIndex(3, false, false);
    ProofBotSweeps::restoreScreenAfterMapShots();
  });
}

// The section names are read while the actions are being added, which settles how many there are,
// but the event ids are read inside the first action. With no controller at this point only the
// opening and closing actions are added.
void AutotestProofBot::loadEventMaps() {
  addAction("mapPanel", D(0.1f), [] {
    logStart("loadEventMaps");
    if (const EventsController* events = EventsController::instance()) {
      for (const std::string& id : events->allTimedEventIds()) EventsController::forceEventActive(id);
    }
  });
  std::vector<std::string> names;
  if (const EventsController* events = EventsController::instance()) {
    for (const AssetProxy& section : events->eventMapSections) names.push_back(section.GetName());
  }
  // Sorting through reverse iterators leaves the names in descending order: a, c, b becomes c, b,
  // a.
  std::sort(names.rbegin(), names.rend());
  for (const std::string& name : names) {
    const std::string context = "EVENTMAP_" + name;
    // Name and context are captured by value because the callbacks outlive this pass of the loop.
    addAction("mapPanel", D(0.5f), [name] { loadEventMapNamed(name); });
    addAction("mapPanel", D(1.0f), [] {
      if (MapScrollInput* scroll = mapScroll()) scroll->snapToLeftEdge();
    });
    addAction("mapPanel", D(0.1f), [context] { capture(context); });
    // The left edge and these two steps are pictured for each map, even without a scroll input.
    // The action after the loop adds one more unless the right edge is already on screen, so a map
    // yields three or four pictures.
    for (int move = 0; move < 2; ++move) {
      addAction("mapPanel", D(0.1f), [context] {
        if (MapScrollInput* scroll = mapScroll()) scroll->scrollOneScreen(-1.0f);
        capture(context);
      });
    }
    addAction("mapPanel", D(0.1f), [context] {
      MapScrollInput* scroll = mapScroll();
      if (scroll == nullptr || scroll->rightEdgeIsOnScreen()) return;
      scroll->scrollOneScreen(-1.0f);
      capture(context);
    });
    // Unloads the event before the next map's event is activated. The bars stay hidden from map to
    // map, and one restore after the loop is enough because repeated clears keep the first saved
    // look.
    addAction("mapPanel", D(0.1f), [] {
      if (EventsController* events = EventsController::instance()) events->unloadActiveEvent();
    });
  }
  addAction("mapPanel", D(0.5f), [] { backToMainMap(); });
}

// Shows the boot screen again for one picture and then hides it. If its object is gone the first
// action stops early, but the picture is still taken of whatever is on screen.
void AutotestProofBot::loadBootUI() {
  addAction("mapPanel", D(0.1f), [] {
    logStart("loadBootUI");
    GameObject* boot = BootLoadingPanel::bootUI.get();
    if (boot == nullptr) return;
    boot->setActive(true);
    if (const BootLoadingPanel* panel = boot->getComponent<BootLoadingPanel>()) {
      if (SimpleAnimator* fade = panel->fadeAnimation.get()) fade->moveToFront();
    }
  });
  addAction("mapPanel", D(0.1f), [] { capture(); });
  addAction("mapPanel", D(0.1f), [] { setActive(BootLoadingPanel::bootUI, false); });
}

// Walks from the map to crafting, on to the events list and back. The panel named in an action is
// the one the press before it leads to, so the steps can't be reordered on their own.
void AutotestProofBot::loadLowLevelNotices() {
  addAction("mapPanel", D(0.5f), [] { logStart("loadLowLevelNotices"); });
  addAction("mapPanel", "[Crafting]", D(1.0f), false);
  addAction("craftingPanel", D(0.5f), [] { capture(); });
  // The crafting screen covers the bottom bar's events button: the bar takes the press.
  addAction("craftingPanel", D(1.0f), [] { pressBottomBar(&BottomBar::eventsButtonWasPressed); });
  addAction("eventsListPanel", D(0.5f), [] { capture(); });
  addAction("eventsListPanel", D(1.0f), [] { pressBottomBar(&BottomBar::mapButtonWasPressed); });
}

void AutotestProofBot::loadMisc() {
  addAction("mapPanel", D(0.5f), [] { logStart("loadMisc"); });
  // The callback keeps only the pointer, not the text. That works because string literals, which
  // last as long as the program, are passed in; the buffer of a temporary std::string would be
  // gone when the callback runs.
  const auto panel = [](const char* name) { return [name] { MenuController::showUI(name); }; };
  loadBasicPanel("LocalNotificationPermission", panel("LocalNotificationPermission"));
  loadBasicPanel("miniShopPanel", [] { MiniShopPanel::showMiniShop(); });
  loadBasicPanel("pausePanel", panel("pausePanel"));
  loadBasicPanel("RateOurGamePanel", panel("RateOurGamePanel"));
  loadBasicPanel("RefillAwardPanel", panel("RefillAwardPanel"));
  // RefillPanel is shown twice, here with lifeRefillFirstTime locked and below with it unlocked.
  // The settings are made before showUI so that the panel opens with them in place. Note that the
  // value comes before the key in addEnvironmentValueForKey.
  loadBasicPanel("RefillPanel", [] {
    EnvironmentController::instance().addEnvironmentValueForKey("YES", "first heart refill is free");
    GameStateController::lockItem(GameStateLocks::lifeRefillFirstTime);
    MenuController::showUI("RefillPanel");
  });
  loadBasicPanel("RefillPanel", [] {
    GameStateController::unlockItem(GameStateLocks::lifeRefillFirstTime);
    MenuController::showUI("RefillPanel");
  });
  loadBasicPanel("PurchaseError", [] { PurchaseErrorPanel::showErrorPanel([] {}); });
  loadBasicPanel("RestoreCompletePanel", [] { RestoreCompletePanel::showRestoreCompletePanel([] {}); });
  loadBasicPanel("UpdateNeededPanel", panel("UpdateNeededPanel"));
  // The store opens its choice beside the stack; shown on the stack too, the bot meets it and the
  // pop closes it as a player's back key does, keeping this device's save.
  loadBasicPanel(CloudSavePanel::kPanelName, [] {
    handInOtherDeviceCopy();
    MenuController::showUI(CloudSavePanel::kPanelName);
  });
  loadBasicPanel("GPGSCloudSaveNote", [] { SignIntoGooglePanel::showSignIntoGooglePanel({}); });
}

// The interstitial is opened from the map, then pictured and popped under its own panel name. The
// result passed to its callback is ignored.
void AutotestProofBot::loadInterstitials() {
  addAction("mapPanel", D(0.5f), [] { logStart("loadInterstitials"); });
  addAction("mapPanel", D(0.25f), [] { InterstitialPresentationPanel::presentInterstitial("test", [](bool) {}); });
  addAction("InterstitialPresentationPanel", D(1.0f), [] { capture(); });
  addAction("InterstitialPresentationPanel", D(0.25f), [] { MenuController::popUI(); });
  loadBasicPanel("lastLifeAdPanel", [] { LastLifeAdPanel::showLastLifeAdPanel(50, "", ""); });
}

}  // namespace carom
