/*
 * Decides what happens when a provider delivers a cloud save. cloudDidUpdate compares its game ID
 * with the local one: equal IDs queue the provider for the merge handlers, different IDs park the
 * copy in cloudState_ and ask the player to choose. Before boot has completed both outcomes only
 * wait, and bootstrapDidComplete carries them out. If the player picks the cloud copy,
 * switchToCloudSave makes it the live store and reloads the first scene.
 */
#include "foundation/cloudsave/CloudSaveHandOver.h"

#include <fmt/format.h>

#include <exception>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "engine/core/ClassName.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/storage/PersistentStorage.h"
#include "foundation/clock/TimeController.h"
#include "foundation/cloudsave/PlatformSpecificCloudSave.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateList.h"
#include "foundation/state/HighestLevels.h"
#include "foundation/state/ICloudSaveProvider.h"
#include "platform/scene/SceneManager.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// The first two keys are looked up in a provider's data, the next two inside the saved state
// itself.
constexpr const char* kGameStateKey = "gamestate";
constexpr const char* kGameIdKey = "gameid";
constexpr const char* kHighestLevelKey = "lvlctr";
constexpr const char* kClockStampKey = "tclkg";
constexpr const char* kLastSavedText = "cloud_save_last_saved";

// One slot shared by the setter and the getter. The pointer is not owned, so whoever installs a
// provider must keep it alive or set null before destroying it.
ICloudSaveProvider*& backend() {
  static ICloudSaveProvider* provider = nullptr;
  return provider;
}

const char* trueFalse(bool value) { return value ? "True" : "False"; }

// Later reports go to whichever store is live then: a switch replaces the store object.
void reportToCurrentStore(ICloudSaveProvider* provider) {
  if (GameStateController* store = GameStateController::instance()) store->cloudDidUpdate(provider);
}

}  // namespace

CloudSaveHandOver::CloudSaveHandOver(GameStateController& store) : store_(store) {}
CloudSaveHandOver::~CloudSaveHandOver() = default;

void CloudSaveHandOver::setBackendProvider(ICloudSaveProvider* provider) { backend() = provider; }
ICloudSaveProvider* CloudSaveHandOver::backendProvider() { return backend(); }

void CloudSaveHandOver::registerProviders(std::function<void()> completion) {
  std::vector<ICloudSaveProvider*>& providers = store_.cloudSaveProviders;
  providers.clear();
  const bool platformEnabled = EnvironmentController::instance().boolForKey("enablePlatformCloud", false);
  if (platformEnabled) providers.push_back(&PlatformSpecificCloudSave::instance());
  if (ICloudSaveProvider* client = backendProvider()) {
    providers.push_back(client);
  } else {
    KDebug::LogError(
        "[GameStateController] GameSparksController.instance is null when trying to add it to the list of cloud save "
        "providers");
  }
  // Completion is called right away unless the platform provider has to boot first; then it waits
  // for that provider's first answer.
  if (!platformEnabled || !PlatformSpecificCloudSave::needsBoot()) {
    completion();
    return;
  }
  KDebug::Log("[GameStateController] PlatformSpecificCloudSave needs boot");
  // Shared because the callback may be copied and may run more than once. The first answer takes
  // the function out before calling it, so completion runs a single time and later answers only
  // report to the store.
  auto firstAnswer = std::make_shared<std::function<void()>>(std::move(completion));
  PlatformSpecificCloudSave::bootstrap([firstAnswer](ICloudSaveProvider* provider) {
    PlatformSpecificCloudSave::instance().cloudDidUpdateAction = reportToCurrentStore;
    reportToCurrentStore(provider);
    if (*firstAnswer) std::exchange(*firstAnswer, nullptr)();
  });
}

void CloudSaveHandOver::bootstrapDidComplete() {
  // Both calls pick up what cloudDidUpdate put off. bootstrapHasCompleted must already be true
  // here, or the panel request returns without opening anything.
  showCloudSaveChoicePanel();
  callCloudSaveMergeHandlers();
}

std::unique_ptr<PersistentStorage> CloudSaveHandOver::readCopy(const std::string& text) {
  // The length is checked before parsing, so oversized text never reaches the parser. A text of
  // exactly the limit is still accepted.
  if (text.size() > kMaxCloudSaveLength) {
    KDebug::LogWarning(fmt::format(
        "[GameStateController] The cloud save is {} bytes long, over the limit of {}; it counts as no cloud save",
        text.size(), kMaxCloudSaveLength));
    return nullptr;
  }
  std::unique_ptr<PersistentStorage> copy = PersistentStorage::storageFromString(text);
  // A copy that fails its checksum reads as an empty store; offering or merging it would lose progress.
  if (copy->allKeys().empty()) {
    KDebug::LogWarning("[GameStateController] The cloud save fails its checksum; it counts as no cloud save");
    return nullptr;
  }
  return copy;
}

void CloudSaveHandOver::cloudDidUpdate(ICloudSaveProvider* provider) {
  if (!provider) {
    KDebug::LogError("[GameStateController] cloudDidUpdate was passed a null cloudSaveProvider");
    return;
  }
  KDebug::LogYellow("[GameStateController] cloudDidUpdate for " + className(typeid(*provider)));
  PersistentStorage* local = store_.store();
  if (!local) return;
  const std::string state = provider->GetCloudSaveStringForKey(kGameStateKey).value_or("");
  const std::string cloudId = provider->GetCloudSaveStringForKey(kGameIdKey).value_or("");
  if (state.empty()) {
    KDebug::LogYellow("[GameStateController] There is no cloud save");
    return;
  }
  std::unique_ptr<PersistentStorage> copy = readCopy(state);
  if (!copy) return;
  // A missing ID is logged but does not stop the update. Against a local ID it counts as a
  // mismatch, so the player is asked and nothing is merged unasked.
  if (cloudId.empty()) KDebug::LogError("[GameStateController] I HAVE A CLOUD SAVE BUT NO ID?!?! HOW DID THIS HAPPEN");

  const std::string localId = local->stringForKey(GameStateController::kGameIdKey, std::nullopt).value_or("");
  if (localId == cloudId) {
    auto& pending = store_.cloudSaveProvidersThatNeedMerging;
    // A provider can report several times before boot completes; listing it once keeps its save
    // from being merged twice.
    if (std::find(pending.begin(), pending.end(), provider) == pending.end()) pending.push_back(provider);
    if (!store_.bootstrapHasCompleted) {
      KDebug::LogYellow(
          "[GameStateController] Cloud save ID and local save ID match, will need to merge cloud save into the local "
          "save after bootstrap has completed");
      return;
    }
    KDebug::LogYellow(
        "[GameStateController] Cloud save ID and local save ID match, calling any defined merge handlers");
    callCloudSaveMergeHandlers();
    return;
  }
  KDebug::LogYellow(std::string("[GameStateController] Cloud mismatch! Need to present user choice panel. "
                                "canShowCloudSaveChoice: ") +
                    trueFalse(store_.bootstrapHasCompleted));
  // A later mismatch replaces the copy held here, so the player's choice applies to the most
  // recent one.
  cloudState_ = std::move(copy);
  store_.cloudSaveChoiceNeedsToBeShown = true;
  if (store_.bootstrapHasCompleted) showCloudSaveChoicePanel();
}

void CloudSaveHandOver::callCloudSaveMergeHandlers() {
  // Works on a copy of the list, because a handler that leads to another cloudDidUpdate could add
  // to the original during the loop.
  const std::vector<ICloudSaveProvider*> providers = store_.cloudSaveProvidersThatNeedMerging;
  for (ICloudSaveProvider* provider : providers) {
    // Read again from the provider, so a save that changed while it was queued is merged in its
    // latest form. It has to pass readCopy again for the same reason.
    const std::string state = provider->GetCloudSaveStringForKey(kGameStateKey).value_or("");
    if (state.empty()) continue;
    const std::unique_ptr<PersistentStorage> copy = readCopy(state);
    if (!copy) continue;
    for (const std::string& key : copy->allKeys()) {
      const auto* registered = store_.cloudSaveMergeHandlersForKey(key);
      // Keys without a handler are skipped, which leaves the local value as it is.
      if (!registered) continue;
      const std::string text = copy->stringForKey(key, std::nullopt).value_or("");
      // A copy: a handler may register further handlers while it runs.
      const std::vector<GameStateController::MergeHandler> handlers = *registered;
      for (const auto& handler : handlers) {
        if (!handler) continue;
        // Caught for each handler, so one that throws does not keep the remaining handlers and
        // keys from being merged.
        try {
          handler(text);
        } catch (const std::exception& error) {
          KDebug::LogError("[GameStateController] The merge handler for " + key + " failed: " + error.what());
        }
      }
    }
  }
  store_.cloudSaveProvidersThatNeedMerging.clear();
}

void CloudSaveHandOver::showCloudSaveChoicePanel() {
  KDebug::LogYellow(fmt::format(
      "[GameStateController] showCloudSaveChoicePanel - cloudSaveChoiceNeedsToBeShown: {}, canShowCloudSaveChoice: {}",
      trueFalse(store_.cloudSaveChoiceNeedsToBeShown), trueFalse(store_.bootstrapHasCompleted)));
  // Reached both from cloudDidUpdate and at the end of boot. Whichever call finds both conditions
  // met opens the panel, and clearing the request below keeps the same mismatch from opening it
  // twice.
  if (!store_.cloudSaveChoiceNeedsToBeShown || !store_.bootstrapHasCompleted) return;
  store_.cloudSaveChoiceNeedsToBeShown = false;
  // Uploads wait until the player has answered: the cloud copy must not be overwritten unseen.
  store_.cloudSaveChoiceIsOpen = true;
  KDebug::LogYellow("SHOW CLOUD SAVE");
  if (MenuController* menu = MenuController::instance()) menu->moveInUINoStack(kChoicePanelName, {});
}

void CloudSaveHandOver::cloudSaveChoiceWasClosed() { store_.cloudSaveChoiceIsOpen = false; }

void CloudSaveHandOver::switchToCloudSave() {
  PersistentStorage* local = store_.store();
  if (!local) {
    KDebug::LogError("[GameStateController] switchToCloudSave() was called while stateHolder is null. HOW?!?");
    return;
  }
  if (!cloudState_) {
    KDebug::LogYellow("[GameStateController] switchToCloudSave() was called while cloudState is null. HOW?!?");
    return;
  }
  // The cloud copy takes the local game ID, so the ID stays the same across the switch. This must
  // come before adoptStore, which replaces the store that local points to.
  cloudState_->setString(GameStateController::kGameIdKey,
                         local->stringForKey(GameStateController::kGameIdKey, std::nullopt));
  // Closed before saveStateToCloud below, since uploads wait while the choice is open.
  store_.cloudSaveChoiceIsOpen = false;
  // The move leaves cloudState_ empty, so a second call stops at the check above.
  store_.adoptStore(std::move(cloudState_));
  store_.store()->save();
  store_.saveStateToCloud();
  store_.cloudSwitchInProgress = true;
  NotificationServer::instance().clearAllNotifications();
  // Loading scene 0 in Single mode unloads the current scenes, so their objects do not carry on
  // with values from the replaced store.
  SceneManager::loadSceneAsync(0, LoadSceneMode::Single);
}

std::int32_t CloudSaveHandOver::getHighestLevelCompleted(bool useCloudSave) const {
  // Asking for the cloud level while no copy is held falls through to the local level.
  if (useCloudSave && cloudState_) {
    GameStateList levels(kHighestLevelKey, cloudState_->stringForKey(kHighestLevelKey, std::nullopt).value_or(""));
    return levels.nextInt(0);
  }
  return HighestLevels::current().highestLevelCompleted();
}

// Gives nothing without a store or without a localized text to fill. The stamp is the one
// TimeController::saveTimeStamps writes only while trusted time is ready, so offline play does not
// move it: last online at 12:00 and played until 15:00, the text still counts from 12:00.
std::optional<std::string> CloudSaveHandOver::lastSaveTime(const PersistentStorage* store) {
  if (!store) return std::nullopt;
  if (LocalizedTextLookup::stringForKey(kLastSavedText).empty()) return std::nullopt;
  const std::string stamp = store->stringForKey(kClockStampKey, std::nullopt).value_or("");
  return LocalizedTextLookup::format(kLastSavedText, TimeController::howLongAgo(stamp));
}

std::optional<std::string> CloudSaveHandOver::localLastSaveTime() const { return lastSaveTime(store_.store()); }

// Has a value only while a mismatched copy is held, so it is empty before a mismatch and after a
// switch.
std::optional<std::string> CloudSaveHandOver::cloudLastSaveTime() const { return lastSaveTime(cloudState_.get()); }

}  // namespace carom
