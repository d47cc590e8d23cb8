/*
 * Exercises the saved player state from loading through typed reads and writes to periodic saving,
 * cloud upload and reset. BootedStateStore provides the game and the store and collects the names
 * of posted notifications in notes. Most tests call boot first, because the static accessors give
 * defaults and drop writes until a save is loaded. Changes reach the disk when a later check
 * notices them, so tests about files step past a check and wait for the file writer before they
 * look.
 */
#include "foundation/state/GameStateController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/storage/PersistentStorage.h"
#include "foundation/state/GameStateControllerBooter.h"
#include "foundation/state/ICloudSaveProvider.h"
#include "foundation/state/ResetGameButton.h"
#include "platform/app/Application.h"
#include "platform/device/Preferences.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "tests/foundation/support/BootedStateStore.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// Waits for pending writes to the folder, since files are written in the background and a listing
// made too early would miss some. Names are matched by their start, so a file set aside with a
// ".corrupt" ending counts too. The order of the result is unspecified, so use its size and not
// its positions.
std::vector<std::string> saveFiles(const fs::path& folder) {
  FileWriter::shared().waitFor(folder);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("core.dmp", 0) == 0) names.push_back(name);
  }
  return names;
}

class GameStateControllerTest : public ::testing::Test {
 protected:
  BootedStateStore state;
};

TEST_F(GameStateControllerTest, FirstStartClearsDevicePreferencesAndStoresANewGameId) {
  // Set before the boot, so the check below shows that a start without a save wipes the
  // preferences of the device.
  Preferences::device().setString("google_play_declined_cloud_save", "1");
  ASSERT_TRUE(state.boot());
  state.finishBoot();

  EXPECT_FALSE(Preferences::device().hasKey("google_play_declined_cloud_save"));
  const std::string id = GameStateController::playerStringForKey("cgid", "");
  // This is the form of a random UUID: the third group starts with 4 and the fourth with 8, 9, a
  // or b.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << id;
  EXPECT_NE(id, GameStateController::generateCloudSaveID());
  EXPECT_EQ(state.count("CorruptSavesFound:1"), 0);
  EXPECT_TRUE(GameStateController::unlocksAreAvailable());
}

TEST_F(GameStateControllerTest, DamagedNewestSaveFallsBackToTheOlderOneAndIsReportedAfterBoot) {
  {
    // Two saves are made before the store exists, so that the boot finds an older file to fall
    // back on.
    auto storage = PersistentStorage::storageFromSaveFile();
    storage->setString("cgid", "kept-id");
    storage->setString("lvlctr", "old");
    storage->save();
    storage->setString("lvlctr", "new");
    storage->save();
  }
  // Both files must be on disk before one of them is read and changed.
  FileWriter::shared().drain();
  const fs::path newest = state.game.dataFolder() / "core.dmp.2.2";
  std::string bytes = *Files::readText(newest);
  // Changing the last byte is enough for the file to be rejected, while its name still marks it as
  // the newest.
  bytes.back() = static_cast<char>(bytes.back() + 1);
  ASSERT_TRUE(Files::replaceText(newest, bytes));
  // A first start would wipe this value, so finding it again proves that the boot did not treat
  // the player as new.
  Preferences::device().setInt("bootCounter", 3);

  ASSERT_TRUE(state.boot());
  EXPECT_EQ(GameStateController::playerStringForKey("lvlctr", ""), "old");
  EXPECT_EQ(GameStateController::playerStringForKey("cgid", ""), "kept-id");
  EXPECT_EQ(Preferences::device().getInt("bootCounter"), 3);  // a good save was found
  // The damaged file is kept under a new name and not thrown away.
  EXPECT_TRUE(Files::exists(state.game.dataFolder() / "core.dmp.2.2.corrupt"));
  EXPECT_TRUE(state.notes.empty());  // reported only once the whole boot is done

  state.finishBoot();
  EXPECT_EQ(state.notes, std::vector<std::string>{"CorruptSavesFound:1"});
  EXPECT_EQ(state.store->getCorruptedSavesCount(), 1);
}

TEST_F(GameStateControllerTest, TenChangesWithinOneIntervalCostOneWrite) {
  ASSERT_TRUE(state.boot());
  state.game.step(31);  // the boot's new game id is written by the first check
  // Drops the notifications of the boot's own write, so that only those caused by the changes
  // below are compared.
  state.notes.clear();
  const std::vector<std::string> before = saveFiles(state.game.dataFolder());

  // Ten changes two steps apart take 20 steps, which fit between two checks. The 30 steps that
  // follow reach the next check, and it finds all ten at once.
  for (int i = 0; i < 10; ++i) {
    GameStateController::setPlayerIntForKey("pto", i);
    state.game.step(2);
  }
  state.game.step(30);

  // Comparing the whole list also fixes the order and rules out a second pair.
  EXPECT_EQ(state.notes, (std::vector<std::string>{"GameStateWillSave", "GameStateDidSave"}));
  EXPECT_EQ(saveFiles(state.game.dataFolder()).size(), before.size() + 1);

  state.game.step(90);  // nothing changed since: no further write
  EXPECT_EQ(state.count("GameStateDidSave"), 1);
}

TEST_F(GameStateControllerTest, RemovingAKeyIsWrittenByTheNextCheck) {
  ASSERT_TRUE(state.boot());
  GameStateController::setPlayerStringForKey("gone", "x");
  state.game.step(31);
  state.notes.clear();

  // A removal leaves no new value behind, yet it must count as a change, or the key would return
  // with the next load.
  GameStateController::removePlayerKey("gone");
  state.game.step(31);
  EXPECT_EQ(state.count("GameStateDidSave"), 1);
  EXPECT_FALSE(GameStateController::playerKeyExists("gone"));
}

TEST_F(GameStateControllerTest, TypedValuesUseTheirTextForms) {
  ASSERT_TRUE(state.boot());
  GameStateController::setPlayerBoolForKey("b", true);
  GameStateController::setPlayerIntForKey("i", -42);
  GameStateController::setPlayerFloatForKey("f", 1.5f);
  GameStateController::setPlayerDoubleForKey("d", 1234567.25);
  GameStateController::setPlayerDateTimeForKey("t", StateDateText::make(2024, 1, 5, 13, 4, 5));
  EXPECT_EQ(GameStateController::playerStringForKey("b", ""), "yes");
  EXPECT_EQ(GameStateController::playerStringForKey("i", ""), "-42");
  EXPECT_EQ(GameStateController::playerStringForKey("f", ""), "1.5");
  EXPECT_EQ(GameStateController::playerStringForKey("d", ""), "1234567.25");
  EXPECT_EQ(GameStateController::playerStringForKey("t", ""), "2024/01/05 13:04:05");

  struct Case {
    const char* stored;
    int intRead;
    bool boolRead;  // with default true
  };
  // Text that is not a number reads as 0 and not as the default 9. For a bool, only the empty text
  // falls back to the default; "abc", "no" and "7" all read as false.
  const Case cases[] = {{"abc", 0, false}, {"no", 0, false}, {"yes", 0, true}, {"", 0, true}, {"7", 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    GameStateController::setPlayerStringForKey("v", c.stored);
    EXPECT_EQ(GameStateController::playerIntForKey("v", 9), c.intRead);
    EXPECT_EQ(GameStateController::playerBoolForKey("v", true), c.boolRead);
  }
  EXPECT_EQ(GameStateController::playerIntForKey("absent", 9), 9);
  EXPECT_EQ(GameStateController::playerDoubleForKey("d", 0), 1234567.25);
  EXPECT_EQ(GameStateController::playerFloatForKey("absent", 2.5f), 2.5f);
  EXPECT_EQ(GameStateController::incrementPlayerIntForKey("i", 2), -40);
  GameStateController::setPlayerIntForKey("w", INT32_MAX);
  // The sum wraps round: the largest int plus 1 becomes the smallest, with no clamping and no
  // error.
  EXPECT_EQ(GameStateController::incrementPlayerIntForKey("w", 1), INT32_MIN);
}

TEST_F(GameStateControllerTest, DatesReadTheirPatternAndOtherwiseTheDefaultWithAWarning) {
  ASSERT_TRUE(state.boot());
  // A leap day is a real date that none of the texts below could produce, so getting it back shows
  // that the default was used.
  const StateDateTime fallback = StateDateText::make(2000, 2, 29, 0, 0, 0);
  GameStateController::setPlayerStringForKey("t", "2024/01/05 13:04:05");
  EXPECT_EQ(GameStateController::playerDateTimeForKey("t", fallback), StateDateText::make(2024, 1, 5, 13, 4, 5));

  // The pattern is strict: dashes, missing leading zeros, a day that does not exist such as 30
  // February, and plain words are all turned down.
  for (const char* other : {"2024-01-05 13:04:05", "2024/1/5 13:04:05", "2024/02/30 10:00:00", "soon"}) {
    SCOPED_TRACE(other);
    // Without this, a warning left from the round before would satisfy the check.
    state.game.log().clear();
    GameStateController::setPlayerStringForKey("t", other);
    EXPECT_EQ(GameStateController::playerDateTimeForKey("t", fallback), fallback);
    EXPECT_TRUE(state.game.log().contains("Could not parse time value, returning default time. Key: 't'"));
  }
  EXPECT_EQ(GameStateController::playerDateTimeForKey("absent", fallback), fallback);
  EXPECT_TRUE(state.game.log().contains("Could not find state for key, returning default time. Key: 'absent'"));

  GameStateController::setPlayerStringForKey("t", "kept");
  // The text form has four digits for the year, so the year 10000 is refused and the earlier value
  // stays.
  GameStateController::setPlayerDateTimeForKey("t", StateDateText::make(10000, 1, 1, 0, 0, 0));
  EXPECT_EQ(GameStateController::playerStringForKey("t", ""), "kept");
  EXPECT_TRUE(state.game.log().contains("Exception occurred in setPlayerDateTimeForKey() for key 't'"));
}

TEST_F(GameStateControllerTest, ValuesHoldingSaveSeparatorsAreRefusedAndTheOldValueStays) {
  ASSERT_TRUE(state.boot());
  GameStateController::setPlayerStringForKey("name", "good");
  // These texts contain the separators of the save format, and storing one would split the entry
  // wrongly at the next load.
  for (const char* bad : {"a\nb", "a\tb", "a%$%b", "a!%#%!b"}) {
    SCOPED_TRACE(bad);
    state.game.log().clear();
    GameStateController::setPlayerStringForKey("name", bad);
    EXPECT_EQ(GameStateController::playerStringForKey("name", ""), "good");
    EXPECT_TRUE(state.game.log().contains("Refused the value for key 'name'"));
  }
  // Keys are held to the same rule as values, so nothing is stored under this one.
  GameStateController::setPlayerStringForKey("a\tkey", "x");
  EXPECT_FALSE(GameStateController::playerKeyExists("a\tkey"));
}

TEST_F(GameStateControllerTest, ReadersAndWritersWaitForTheLoad) {
  // The component is added but never booted, which leaves it without a loaded state.
  auto* store = GameObject::create("GameStateController")->addComponent<GameStateController>();
  GameStateController::setPlayerIntForKey("early", 5);
  GameStateController::unlockItem(GameStateLocks::freeGifts);
  // The write of 5 was dropped, so the reader gives its own default of 3.
  EXPECT_EQ(GameStateController::playerIntForKey("early", 3), 3);
  EXPECT_TRUE(GameStateController::itemIsLocked(GameStateLocks::freeGifts));
  EXPECT_FALSE(GameStateController::unlocksAreAvailable());
  EXPECT_TRUE(store->allStateKeys().empty());
  EXPECT_EQ(store->base64State(), "");

  // Saving without a state logs an error and returns instead of failing.
  store->saveState(false);
  EXPECT_TRUE(state.game.log().contains("saveState() was called while stateHolder is null. HOW?!?"));
}

TEST_F(GameStateControllerTest, UnlockFlagsStoreTheirWord) {
  ASSERT_TRUE(state.boot());
  GameStateController::unlockItem(GameStateLocks::starCountv2);
  GameStateController::unlockItem(GameStateLocks::lifeRefillFirstTime);
  // All unlock flags share one number, one bit each: 16 for starCountv2 plus 1 for
  // lifeRefillFirstTime makes 17.
  EXPECT_EQ(GameStateController::playerStringForKey("GSUNLK", ""), "17");
  EXPECT_TRUE(GameStateController::itemIsUnlocked(GameStateLocks::starCountv2));
  EXPECT_TRUE(GameStateController::itemIsLocked(GameStateLocks::freeGifts));

  GameStateController::unlockItem(GameStateLocks::eventsModeNowActive);
  GameStateController::lockItem(GameStateLocks::starCountv2);
  // Locking starCountv2 clears bit 16 and leaves the others alone: 33554432 for
  // eventsModeNowActive plus 1 makes 33554433.
  EXPECT_EQ(GameStateController::playerIntForKey("GSUNLK", 0), (1 << 25) | 1);

  GameStateController::lockAll();
  EXPECT_EQ(GameStateController::playerStringForKey("GSUNLK", ""), "0");
  EXPECT_TRUE(GameStateController::itemIsLocked(GameStateLocks::lifeRefillFirstTime));
}

// A provider that records what it was sent.
class RecordingProvider : public ICloudSaveProvider {
 public:
  bool CloudSaveIsReady() override { return true; }
  void SetCloudSaveStringForKey(std::string_view key, std::string_view text) override {
    // Eight characters are enough to tell the entries apart and keep a long save text out of the
    // failure messages; "id-12345" just fits.
    sent.push_back(std::string(key) + "=" + std::string(text.substr(0, 8)));
  }
  // Reports that the cloud holds no copy.
  std::optional<std::string> GetCloudSaveStringForKey(std::string_view) override { return std::nullopt; }
  // The upload is noted, but its callback is never run.
  void UploadCloudSave(std::function<void(bool)>) override { sent.emplace_back("upload"); }
  std::vector<std::string> sent;
};

TEST_F(GameStateControllerTest, UploadsCarryTheGameIdAndStopOnceAResetHasBegun) {
  ASSERT_TRUE(state.boot());
  GameStateController::setPlayerStringForKey("cgid", "id-12345");
  RecordingProvider provider;
  state.store->cloudSaveProviders.push_back(&provider);

  state.store->saveState(true);
  // One save makes three entries: the game id comes first and the upload last, after both values
  // have been set.
  ASSERT_EQ(provider.sent.size(), 3u);
  EXPECT_EQ(provider.sent[0], "gameid=id-12345");
  EXPECT_EQ(provider.sent[2], "upload");

  // While a provider is on this list it is passed over, although it is also still among the normal
  // providers.
  state.store->cloudSaveProvidersThatNeedMerging.push_back(&provider);
  state.store->saveState(true);
  EXPECT_EQ(provider.sent.size(), 3u);  // a copy awaiting its merge is never overwritten
  state.store->cloudSaveProvidersThatNeedMerging.clear();

  state.notes.clear();
  state.game.step(31);  // the id change above is written by the check
  const std::vector<std::string> files = saveFiles(state.game.dataFolder());

  ResetGameButton* reset = GameObject::create("Reset")->addComponent<ResetGameButton>();
  // The reset empties the state and asks the application to quit, but the store object lives on
  // and can still be called.
  reset->onPress();
  EXPECT_TRUE(state.store->allStateKeys().empty());
  EXPECT_TRUE(Application::quitRequested());
  // Neither a direct save nor a check may write or upload now, or the empty state would replace
  // the player's save after the reset.
  state.store->saveState(true);
  state.store->checkForChanges();
  EXPECT_EQ(provider.sent.size(), 3u);
  EXPECT_TRUE(saveFiles(state.game.dataFolder()).empty());  // the save files went with the reset
  EXPECT_EQ(state.count("GameStateWillSave"), 0);
  // The list holds a plain pointer to a local object, which is destroyed before the fixture's
  // store.
  state.store->cloudSaveProviders.clear();
}

TEST_F(GameStateControllerTest, MergeHandlersRegisterPerKeyAndRefuseNone) {
  ASSERT_TRUE(state.boot());
  int calls = 0;
  state.store->addCloudSaveMergeHandler("lvlctr", [&](const std::string&) { ++calls; });
  // A second handler for the same key is added beside the first and does not replace it, so
  // running both gives 1 + 10 = 11.
  state.store->addCloudSaveMergeHandler("lvlctr", [&](const std::string&) { calls += 10; });
  state.store->addCloudSaveMergeHandler("lvlscr", nullptr);
  const auto* handlers = state.store->cloudSaveMergeHandlersForKey("lvlctr");
  ASSERT_NE(handlers, nullptr);
  for (const auto& handler : *handlers) handler("cloud");
  EXPECT_EQ(calls, 11);
  // A refused null handler leaves no empty list behind, so the key looks as if it had never been
  // registered.
  EXPECT_EQ(state.store->cloudSaveMergeHandlersForKey("lvlscr"), nullptr);
  EXPECT_TRUE(state.game.log().contains("addMergeHandler was passed a null mergeHandler for key lvlscr"));
  EXPECT_EQ(state.store->cloudSaveMergeHandlersForKey("LVLCTR"), nullptr);  // keys compare exactly
}

TEST_F(GameStateControllerTest, BooterHandsItsCompletionToTheStoreOrWaitsWithoutOne) {
  auto* booter = GameObject::create("Booter")->addComponent<GameStateControllerBooter>();
  bool completed = false;
  // With no store to load, the completion is not called, so the boot chain would wait here instead
  // of going on without a state.
  booter->bootstrap(BootCompletion("booter", [&] { completed = true; }));
  EXPECT_FALSE(completed);
  EXPECT_TRUE(state.game.log().contains("[GameStateControllerBooter] Cannot find GameStateController to bootstrap."));

  GameObject::create("GameStateController")->addComponent<GameStateController>();
  booter->bootstrap(BootCompletion("booter", [&] { completed = true; }));
  // The store finishes within the call, as no step is taken before this check.
  EXPECT_TRUE(completed);
  // A game id exists only after a load, so this shows that the store was really booted and the
  // completion not just passed through.
  EXPECT_FALSE(GameStateController::playerStringForKey("cgid", "").empty());
}

TEST_F(GameStateControllerTest, DumpStateWritesOnlyInsideTheDataFolder) {
  ASSERT_TRUE(state.boot());
  EXPECT_TRUE(state.store->dumpState("state.txt"));
  EXPECT_TRUE(Files::exists(state.game.dataFolder() / "state.txt"));
  // A path that climbs out of the folder, an absolute path, an empty name and the parent folder
  // itself are all refused with false.
  for (const char* bad : {"../escape.txt", "/tmp/x.txt", "", ".."}) EXPECT_FALSE(state.store->dumpState(bad)) << bad;
}

}  // namespace
}  // namespace carom
