#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/boot/BootCompletion.h"
#include "engine/boot/SingletonComponent.h"
#include "engine/notifications/NotificationSubscription.h"
#include "engine/storage/PersistentStorage.h"
#include "foundation/state/GameStateLocks.h"
#include "foundation/state/StateDateText.h"
#include "platform/core/Routine.h"

namespace carom {

class CloudSaveHandOver;
class GameStateUnlocker;
class ICloudSaveProvider;

// The player's progress: text values under short state keys, kept in a store bound to the rotating
// save files. The newest valid file is loaded at boot; any change is written within `saveInterval`
// seconds (one write per check however many changes); the static accessors below are how every
// feature reads and writes its state. Also owns the game id ("cgid") and the unlock flags
// ("GSUNLK"). Readers answer their defaults and writers do nothing until the store has loaded.
// Main thread only.
class GameStateController : public SingletonComponent<GameStateController> {
 public:
  using MergeHandler = std::function<void(const std::string& cloudText)>;

  static constexpr const char* kGameIdKey = "cgid";
  static constexpr const char* kUnlocksKey = "GSUNLK";

  GameStateController();
  ~GameStateController() override;

  // --- Typed state values. Text forms: decimal integers, invariant decimals, "yes"/"no", dates as
  // "yyyy/MM/dd HH:mm:ss". Unparsable stored numbers read as 0; absent keys as the default.
  static std::string playerStringForKey(std::string_view key, std::string_view defaultValue);
  // True when a text is stored under the key.
  static bool playerKeyExists(std::string_view key);
  static std::int32_t playerIntForKey(std::string_view key, std::int32_t defaultValue);
  static float playerFloatForKey(std::string_view key, float defaultValue);
  static double playerDoubleForKey(std::string_view key, double defaultValue);
  static bool playerBoolForKey(std::string_view key, bool defaultValue);
  // An absent, empty or unparsable date gives the default (or the current time) with a warning.
  static StateDateTime playerDateTimeForKey(std::string_view key, StateDateTime defaultValue);
  static StateDateTime playerDateTimeForKey(std::string_view key);

  // Writers. These four do nothing while the game is not running. A value holding a save-text
  // separator is refused with an error log and the old value stays.
  static void setPlayerStringForKey(std::string_view key, std::string_view text);
  static void setPlayerIntForKey(std::string_view key, std::int32_t value);
  static void setPlayerFloatForKey(std::string_view key, float value);
  static void setPlayerBoolForKey(std::string_view key, bool value);
  static void setPlayerDoubleForKey(std::string_view key, double value);
  static void setPlayerDateTimeForKey(std::string_view key, StateDateTime date);
  // Adds with 32-bit wrap-around and answers the sum.
  static std::int32_t incrementPlayerIntForKey(std::string_view key, std::int32_t amount);
  // Marks the store changed, so the removal reaches the disk at the next check.
  static void removePlayerKey(std::string_view key);
  // An immediate disk write.
  static void save();
  static void DumpAllSaveFiles(SaveLocation::DumpCallback callback);

  // --- Unlock flags; all locked until the store has loaded.
  static bool unlocksAreAvailable();
  static bool itemIsUnlocked(GameStateLocks flag);
  static bool itemIsLocked(GameStateLocks flag) { return !itemIsUnlocked(flag); }
  static void unlockItem(GameStateLocks flag);
  static void lockItem(GameStateLocks flag);
  static void lockAll();
  static void clearUnlockerState();

  // --- Instance operations.
  // Loads the newest valid save (or starts fresh with a new game id and cleared device
  // preferences), starts the change check and completes. Also for scenes without a boot chain.
  void bootstrap(BootCompletion completion);
  // After the whole boot: reports damaged save files as "CorruptSavesFound" (an int payload).
  void bootstrapDidComplete();
  // Writes (and validates) the save file even when nothing changed; with `saveCloud`, also uploads
  // to the ready providers. Does nothing during a switch to a cloud save or a game reset.
  void saveState(bool saveCloud);
  // One step of the change check: when the store changed, "GameStateWillSave", a save,
  // "GameStateDidSave".
  void checkForChanges();
  std::int32_t getCorruptedSavesCount() const;
  // Base64 of the UTF-8 plain save text; empty without a store.
  std::string base64State() const;
  // A readable dump written to `fileName` in the data folder; false for anything but a plain
  // file name.
  bool dumpState(std::string_view fileName) const;
  std::vector<std::string> allStateKeys() const;
  // Empties the store.
  void deleteAll();
  // From now on this store object is never saved or uploaded again: the reset is wiping the save
  // files and the game is about to quit.
  void beginReset() { resetInProgress = true; }
  // A new game id: a random GUID in its 36-character lower-case text form.
  static std::string generateCloudSaveID();

  // --- Cloud save. Providers and per-key merge handlers register here.
  void addCloudSaveMergeHandler(const std::string& key, MergeHandler handler);
  const std::vector<MergeHandler>* cloudSaveMergeHandlersForKey(const std::string& key) const;
  // Uploads the plain save text and the game id to every ready provider, unless a choice or merge
  // is pending or a switch or reset is under way.
  void saveStateToCloud();
  // Taking in cloud copies, merging them, the save choice and the switch (see CloudSaveHandOver).
  CloudSaveHandOver& cloudSave() { return *cloudHandOver; }
  void cloudDidUpdate(ICloudSaveProvider* provider);
  void switchToCloudSave();
  std::int32_t getHighestLevelCompleted(bool useCloudSave) const;
  std::optional<std::string> localLastSaveTime() const;
  std::optional<std::string> cloudLastSaveTime() const;
  // Makes `adopted` the live store, bound to the rotating save files in place of the current one.
  void adoptStore(std::unique_ptr<PersistentStorage> adopted);

  PersistentStorage* store() const { return stateHolder.get(); }

  // Scene data: seconds between change checks.
  float saveInterval = 0.5f;
  // Registration order: the platform store first, then the backend.
  std::vector<ICloudSaveProvider*> cloudSaveProviders;
  std::vector<ICloudSaveProvider*> cloudSaveProvidersThatNeedMerging;
  bool cloudSaveChoiceNeedsToBeShown = false;
  // The save choice is on screen and the player has not answered yet.
  bool cloudSaveChoiceIsOpen = false;
  bool cloudSwitchInProgress = false;
  bool resetInProgress = false;
  bool bootstrapHasCompleted = false;

  // Read each frame by spinning decorations; nothing changes them after start.
  static inline bool gameIsPaused = false;
  static inline float gameSpeed = 1.0f;

 protected:
  void update() override;

 private:
  static PersistentStorage* liveStore();
  static void write(std::string_view key, std::string_view text);
  void loadDidComplete(bool success, std::function<void()> completion);
  Routine changeCheck();

  std::unique_ptr<PersistentStorage> stateHolder;
  std::unique_ptr<GameStateUnlocker> unlocker;
  std::unique_ptr<CloudSaveHandOver> cloudHandOver;
  std::unordered_map<std::string, std::vector<MergeHandler>> cloudSaveMergeHandlers;
  NotificationSubscription bootChainDone_;
};

}  // namespace carom
