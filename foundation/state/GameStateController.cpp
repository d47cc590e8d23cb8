/*
 * Gives the game static access to one save store that the controller instance holds as texts under
 * keys. Readers convert the text and fall back to a default while no store exists; writers turn
 * values into text and go through write(). The boot creates the store, loads it, then starts the
 * periodic save and creates the unlocker before the cloud providers are registered. adoptStore()
 * can replace stateHolder later, so the static methods fetch it through liveStore() on each call
 * and keep no pointer. cloudSwitchInProgress and resetInProgress hold off both local and cloud
 * saving.
 */
#include "foundation/state/GameStateController.h"

#include <array>
#include <random>

#include <fmt/format.h>
#include <utility>

#include "engine/config/MathExtensions.h"
#include "engine/core/ClassName.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/storage/Base64.h"
#include "foundation/cloudsave/CloudSaveHandOver.h"
#include "foundation/state/GameStateUnlocker.h"
#include "foundation/state/ICloudSaveProvider.h"
#include "foundation/state/StateSeparators.h"
#include "platform/app/Application.h"
#include "platform/core/DeviceClock.h"
#include "platform/device/Preferences.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

constexpr const char* kBootstrapDidComplete = "BootstrapDidCompleteNotification";
constexpr std::size_t kMergeHandlerCapacity = 8;

// Gives the log lines a placeholder for a date that formatValue() cannot express.
std::string dateForLog(StateDateTime date) { return StateDateText::formatValue(date).value_or("(out of range)"); }

}  // namespace

GameStateController::GameStateController() : cloudHandOver(std::make_unique<CloudSaveHandOver>(*this)) {
  cloudSaveProviders.reserve(2);
}

// Defaulted here, where the types behind the unique_ptr members are complete, as their deletion
// requires.
GameStateController::~GameStateController() = default;

// Null in two cases: there is no controller, or its bootstrap() has not created the store yet.
// Callers must handle both, which is why each reader has a default and each writer may do nothing.
PersistentStorage* GameStateController::liveStore() {
  GameStateController* controller = instance();
  return controller ? controller->stateHolder.get() : nullptr;
}

// --- Readers

std::string GameStateController::playerStringForKey(std::string_view key, std::string_view defaultValue) {
  const PersistentStorage* store = liveStore();
  if (!store) return std::string(defaultValue);
  return store->stringForKey(key, std::string(defaultValue)).value_or(std::string());
}

// Asks with nullopt as the default, so a missing key cannot be mistaken for one that holds a
// default text.
bool GameStateController::playerKeyExists(std::string_view key) {
  const PersistentStorage* store = liveStore();
  return store && store->stringForKey(key, std::nullopt).has_value();
}

std::int32_t GameStateController::playerIntForKey(std::string_view key, std::int32_t defaultValue) {
  const PersistentStorage* store = liveStore();
  return store ? store->intForKey(key, defaultValue) : defaultValue;
}

float GameStateController::playerFloatForKey(std::string_view key, float defaultValue) {
  const PersistentStorage* store = liveStore();
  return store ? store->floatForKey(key, defaultValue) : defaultValue;
}

double GameStateController::playerDoubleForKey(std::string_view key, double defaultValue) {
  const PersistentStorage* store = liveStore();
  if (!store) return defaultValue;
  const std::optional<std::string> text = store->stringForKey(key, std::nullopt);
  // defaultValue covers only a missing key or store; the parser is given 0.0 as its own fallback
  // for a text that is present.
  return text ? MathExtensions::parseDouble(std::string_view(*text), 0.0) : defaultValue;
}

bool GameStateController::playerBoolForKey(std::string_view key, bool defaultValue) {
  const PersistentStorage* store = liveStore();
  if (!store) return defaultValue;
  // The parser receives the optional itself together with defaultValue, so a missing key needs no
  // separate branch here.
  return MathExtensions::parseBool(store->stringForKey(key, std::nullopt), defaultValue);
}

StateDateTime GameStateController::playerDateTimeForKey(std::string_view key, StateDateTime defaultValue) {
  const std::string raw = playerStringForKey(key, "");
  // An empty text is treated like a missing key. Both this case and an unreadable date return
  // defaultValue with a warning, and nothing is written back.
  if (raw.empty()) {
    KDebug::LogWarning(fmt::format(
        "[GameStateController] Could not find state for key, returning default time. Key: '{}', default time: '{}'",
        key, dateForLog(defaultValue)));
    return defaultValue;
  }
  if (const auto date = StateDateText::parseValue(raw)) return *date;
  KDebug::LogWarning(fmt::format(
      "[GameStateController] Could not parse time value, returning default time. Key: '{}', raw: '{}', default time: "
      "'{}'",
      key, raw, dateForLog(defaultValue)));
  return defaultValue;
}

StateDateTime GameStateController::playerDateTimeForKey(std::string_view key) {
  // Cut down to whole seconds, the resolution of StateDateTime: 12:00:05.900 becomes 12:00:05. The
  // fallback is not stored, so a later call for the same missing key gives a later time.
  const StateDateTime now = std::chrono::floor<std::chrono::seconds>(DeviceClock::utcNow());
  const std::string raw = playerStringForKey(key, "");
  if (raw.empty()) {
    KDebug::LogWarning(fmt::format(
        "[GameStateController] Could not find state for key, returning now time. Key: '{}', time now: '{}'", key,
        dateForLog(now)));
    return now;
  }
  if (const auto date = StateDateText::parseValue(raw)) return *date;
  KDebug::LogWarning(fmt::format(
      "[GameStateController] Could not parse time value, returning now time. Key: '{}', raw: '{}', time now: '{}'", key,
      raw, dateForLog(now)));
  return now;
}

// --- Writers

void GameStateController::write(std::string_view key, std::string_view text) {
  PersistentStorage* store = liveStore();
  if (!store) return;
  // The key is checked as well as the text, since both end up in the save. The first separator
  // found stops the write before the store is touched.
  for (const std::string_view part : {key, text}) {
    if (const auto separator = StateSeparators::saveSeparatorIn(part)) {
      KDebug::LogError(fmt::format(
          "[GameStateController] Refused the value for key '{}': it holds the save separator '{}'; the stored value "
          "stays",
          key, *separator));
      return;
    }
  }
  store->setString(key, text);
}

// Outside play the call does nothing, so the stored value stays; the int, float and bool setters
// have the same condition.
void GameStateController::setPlayerStringForKey(std::string_view key, std::string_view text) {
  if (Application::isPlaying()) write(key, text);
}

void GameStateController::setPlayerIntForKey(std::string_view key, std::int32_t value) {
  if (Application::isPlaying()) write(key, fmt::format("{}", value));
}

void GameStateController::setPlayerFloatForKey(std::string_view key, float value) {
  // The "{}" format gives the shortest text that reads back as the same float, so 0.1f is stored
  // as "0.1".
  if (Application::isPlaying()) write(key, fmt::format("{}", value));
}

void GameStateController::setPlayerBoolForKey(std::string_view key, bool value) {
  if (Application::isPlaying()) write(key, value ? "yes" : "no");
}

// Writes whether or not the application is playing; the date setter below does the same.
void GameStateController::setPlayerDoubleForKey(std::string_view key, double value) {
  write(key, fmt::format("{}", value));
}

void GameStateController::setPlayerDateTimeForKey(std::string_view key, StateDateTime date) {
  const std::optional<std::string> text = StateDateText::formatValue(date);
  // A date that cannot be expressed leaves the stored value as it was.
  if (!text) {
    KDebug::LogError("[GameStateController] Exception occurred in setPlayerDateTimeForKey() for key '" +
                     std::string(key) +
                     "'. Exception probably came from DateTime.ToString(). Exception: the year is outside 1 to 9999");
    return;
  }
  write(key, *text);
}

std::int32_t GameStateController::incrementPlayerIntForKey(std::string_view key, std::int32_t amount) {
  // Added as unsigned numbers, because signed overflow is undefined: 2147483647 + 1 wraps to
  // -2147483648. The sum is returned even when the setter does not store it, for example outside
  // play.
  const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(playerIntForKey(key, 0)) +
                                             static_cast<std::uint32_t>(amount));
  setPlayerIntForKey(key, sum);
  return sum;
}

void GameStateController::removePlayerKey(std::string_view key) {
  if (PersistentStorage* store = liveStore()) store->removeKey(key);
}

void GameStateController::save() {
  // Saves to the device only; false leaves the cloud providers out.
  if (GameStateController* controller = instance()) controller->saveState(false);
}

void GameStateController::DumpAllSaveFiles(SaveLocation::DumpCallback callback) {
  if (PersistentStorage* store = liveStore()) {
    store->DumpAllSaveFiles(std::move(callback));
  } else if (callback) {
    // Without a store the callback is still called, with nullopt, so the caller is not left
    // waiting.
    callback(std::nullopt);
  }
}

// --- Unlock flags

bool GameStateController::unlocksAreAvailable() {
  // The unlocker is created only after the save has loaded, so this is false during the first part
  // of the boot.
  const GameStateController* controller = instance();
  return controller && controller->unlocker;
}

// False means either locked or not ready yet; unlocksAreAvailable() tells the two apart.
bool GameStateController::itemIsUnlocked(GameStateLocks flag) {
  const GameStateController* controller = instance();
  return controller && controller->unlocker && controller->unlocker->itemIsUnlocked(flag);
}

// Without an unlocker the request is dropped, not kept for later. lockItem() takes the same way
// with false.
void GameStateController::unlockItem(GameStateLocks flag) {
  GameStateController* controller = instance();
  if (controller && controller->unlocker) controller->unlocker->unlockItem(flag, true);
}

void GameStateController::lockItem(GameStateLocks flag) {
  GameStateController* controller = instance();
  if (controller && controller->unlocker) controller->unlocker->unlockItem(flag, false);
}

void GameStateController::lockAll() {
  GameStateController* controller = instance();
  if (controller && controller->unlocker) controller->unlocker->lockAll();
}

void GameStateController::clearUnlockerState() {
  GameStateController* controller = instance();
  if (controller && controller->unlocker) controller->unlocker->clearState();
}

// --- Boot

void GameStateController::bootstrap(BootCompletion completion) {
  // From here on liveStore() answers this store, although its content arrives only with the load
  // callback. The boot's completion travels with that callback and is not called in this method.
  stateHolder = PersistentStorage::storageFromSaveFile();
  stateHolder->loadFromDisk([this, done = std::move(completion).share()](bool success) { loadDidComplete(success, done); });
  // A second boot keeps the first registration (the bus refuses the second with a log line).
  if (NotificationSubscription booted = NotificationServer::instance().subscribe(gameObject(), kBootstrapDidComplete,
                                                                                 [this] { bootstrapDidComplete(); });
      booted.active()) {
    bootChainDone_ = std::move(booted);
  }
}

void GameStateController::loadDidComplete(bool success, std::function<void()> completion) {
  // Without a usable save the device's other records describe a game that no longer exists.
  if (!success) {
    Preferences::device().deleteAll();
    Preferences::device().save();
  }
  // A new or emptied save gets its id here, before the providers are registered, because
  // saveStateToCloud() sends the id along with the state. An id that is already stored is kept.
  if (stateHolder->stringForKey(kGameIdKey, std::nullopt).value_or("").empty()) {
    stateHolder->setString(kGameIdKey, generateCloudSaveID());
  }
  // Started only after the load has ended, so the periodic check does not save a store that is
  // still being filled.
  startRoutine(changeCheck());
  unlocker = std::make_unique<GameStateUnlocker>();
  // The completion is passed on, not called, so the boot goes on only when the hand-over calls it.
  cloudHandOver->registerProviders(std::move(completion));
}

void GameStateController::bootstrapDidComplete() {
  bootstrapHasCompleted = true;
  const std::int32_t corrupt = getCorruptedSavesCount();
  if (corrupt > 0) NotificationServer::instance().postNotification("CorruptSavesFound", corrupt);
  // Ends the subscription made in bootstrap(), so one boot is handled once.
  bootChainDone_.reset();
  cloudHandOver->bootstrapDidComplete();
}

// --- Saving

// Real time, so a paused game (time scale 0) still saves its changes.
Routine GameStateController::changeCheck() {
  while (true) {
    // The wait comes first, so the first check is one interval after the load. saveInterval is
    // read anew in each round, and a changed value counts from the next wait.
    co_await waitForSecondsRealtime(saveInterval);
    checkForChanges();
  }
}

void GameStateController::checkForChanges() {
  // A store without changes causes neither a save nor a notification. During a cloud switch or a
  // reset the round is skipped, and a later round checks again.
  if (!stateHolder || !stateHolder->stateHasChanged() || cloudSwitchInProgress || resetInProgress) return;
  // The two notifications frame only this periodic save; a direct call to saveState() posts
  // neither.
  NotificationServer::instance().postNotification("GameStateWillSave");
  saveState(false);
  NotificationServer::instance().postNotification("GameStateDidSave");
}

void GameStateController::saveState(bool saveCloud) {
  // Checked here too, because save() comes straight to this method without passing
  // checkForChanges().
  if (cloudSwitchInProgress || resetInProgress) return;
  if (!stateHolder) {
    KDebug::LogError("[GameStateController] saveState() was called while stateHolder is null. HOW?!?");
    return;
  }
  // The device's copy is written before any upload is tried.
  stateHolder->save();
  if (saveCloud) saveStateToCloud();
}

void GameStateController::update() {
  // The save location gets its turn each frame as soon as the store exists, even before the load
  // has ended.
  if (stateHolder) stateHolder->saveLocationUpdate();
}

// --- Instance queries

std::int32_t GameStateController::getCorruptedSavesCount() const {
  return stateHolder ? stateHolder->corruptSavesFound() : 0;
}

std::string GameStateController::base64State() const {
  return stateHolder ? Base64::encode(stateHolder->storeAsString()) : std::string();
}

bool GameStateController::dumpState(std::string_view fileName) const {
  // Accepts a bare name only: "a.txt" passes, while "", ".", "..", "../a.txt" and "a/b.txt" are
  // refused. Both kinds of slash are checked on every platform.
  const bool plainName = !fileName.empty() && fileName != "." && fileName != ".." &&
                         fileName.find_first_of("/\\") == std::string_view::npos;
  if (!stateHolder || !plainName) {
    KDebug::LogError("[GameStateController] dumpState() takes a file name inside the data folder, not '" +
                     std::string(fileName) + "'");
    return false;
  }
  return stateHolder->saveToFile((Files::dataFolder() / std::string(fileName)).string());
}

std::vector<std::string> GameStateController::allStateKeys() const {
  return stateHolder ? stateHolder->allKeys() : std::vector<std::string>();
}

void GameStateController::deleteAll() {
  if (stateHolder) stateHolder->deleteAll();
}

std::string GameStateController::generateCloudSaveID() {
  // The device's entropy, never the game's seeded generator: ids must not repeat between players.
  std::random_device entropy;
  std::array<std::uint8_t, 16> bytes{};
  // Four 32-bit words fill the 16 bytes, lowest byte first: the word 0x11223344 becomes 44 33 22
  // 11.
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const std::uint32_t word = entropy();
    for (std::size_t b = 0; b < 4; ++b) bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
  }
  // The masks keep the random low bits and fix the high ones: 0xab becomes 0x4b here, and 0xff
  // becomes 0xbf in the next line. This leaves 122 of the 128 bits random.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  std::string id;
  id.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits: 32 digits and 4
    // dashes fill the 36 reserved characters. The two-digit format keeps a leading zero, so 7
    // becomes "07".
    if (i == 4 || i == 6 || i == 8 || i == 10) id.push_back('-');
    id += fmt::format("{:02x}", bytes[i]);
  }
  return id;
}

// --- Cloud save

void GameStateController::cloudDidUpdate(ICloudSaveProvider* provider) { cloudHandOver->cloudDidUpdate(provider); }

// This and the queries below only forward; the hand-over was given this controller when it was
// created.
void GameStateController::switchToCloudSave() { cloudHandOver->switchToCloudSave(); }

std::int32_t GameStateController::getHighestLevelCompleted(bool useCloudSave) const {
  return cloudHandOver->getHighestLevelCompleted(useCloudSave);
}

std::optional<std::string> GameStateController::localLastSaveTime() const {
  return cloudHandOver->localLastSaveTime();
}

std::optional<std::string> GameStateController::cloudLastSaveTime() const {
  return cloudHandOver->cloudLastSaveTime();
}

// Takes ownership of a store that must not be null. The old store's save location is closed before
// the new one is opened, and the old store is destroyed in between. Pointers to it taken earlier
// are invalid afterwards.
void GameStateController::adoptStore(std::unique_ptr<PersistentStorage> adopted) {
  if (stateHolder) stateHolder->saveLocationTerminate();
  stateHolder = std::move(adopted);
  stateHolder->saveLocationInitialise();
}

void GameStateController::addCloudSaveMergeHandler(const std::string& key, MergeHandler handler) {
  // Refused before the table is touched, so a null handler does not leave an empty entry for its
  // key.
  if (!handler) {
    KDebug::LogError("[GameStateController] addMergeHandler was passed a null mergeHandler for key " + key);
    return;
  }
  // A key can have several handlers, kept in the order they were added; try_emplace() finds the
  // existing list or starts a new one. The reserved capacity is a starting size, not a limit.
  auto [it, added] = cloudSaveMergeHandlers.try_emplace(key);
  if (added) it->second.reserve(kMergeHandlerCapacity);
  it->second.push_back(std::move(handler));
}

// Null means that no handler was added for the key. Otherwise the pointer is borrowed from the
// controller's table and must not be deleted.
const std::vector<GameStateController::MergeHandler>* GameStateController::cloudSaveMergeHandlersForKey(
    const std::string& key) const {
  const auto it = cloudSaveMergeHandlers.find(key);
  return it == cloudSaveMergeHandlers.end() ? nullptr : &it->second;
}

void GameStateController::saveStateToCloud() {
  // Nothing is uploaded while the choice between saves is due or open, or while a provider still
  // needs merging; an upload then could replace a cloud save that has not been merged.
  if (cloudSaveChoiceNeedsToBeShown || cloudSaveChoiceIsOpen || cloudSwitchInProgress || resetInProgress ||
      !cloudSaveProvidersThatNeedMerging.empty() || cloudSaveProviders.empty() || !stateHolder) {
    return;
  }
  // Read once before the loop, so each provider gets the same state and id.
  const std::string state = stateHolder->storeAsString();
  const std::string gameId = stateHolder->stringForKey(kGameIdKey, std::nullopt).value_or("");
  for (ICloudSaveProvider* provider : cloudSaveProviders) {
    if (!provider) continue;
    // typeid needs a real object to find the provider's own class, so the null check must come
    // first.
    const std::string name = className(typeid(*provider));
    if (!provider->CloudSaveIsReady()) {
      KDebug::LogYellow("[GameStateController] Cloud saving is not ready for " + name);
      // One provider that is not ready does not hold up the others; it is not tried again in this
      // call.
      continue;
    }
    KDebug::LogYellow("[GameStateController] Cloud saving to " + name + "...");
    // Both values are set before the upload starts, so the id and the state it belongs to go
    // together.
    provider->SetCloudSaveStringForKey("gameid", gameId);
    provider->SetCloudSaveStringForKey("gamestate", state);
    provider->UploadCloudSave(nullptr);
  }
}

}  // namespace carom
