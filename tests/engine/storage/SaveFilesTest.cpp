/*
 * Runs the save store against real files in a temporary data folder and checks which copy a later
 * load picks. Saves go round five numbered files, and a separate record names the newest. Each
 * test writes some saves, then damages, ages, blocks or removes files, and loads through a fresh
 * store so that nothing is answered from memory. Writes are queued, so a test waits for them with
 * finishQueuedWrites() before it touches the files. Two smaller parts cover the support dump and
 * the Base64 coding it uses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <thread>

#include "engine/storage/Base64.h"
#include "engine/storage/PersistentStorage.h"
#include "engine/storage/SaveLocationPersistentData.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "tests/engine/storage/TempDataFolder.h"
#include "tests/support/QueuedWrites.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

class SaveFilesTest : public testing::Test {
 protected:
  // Each save gets its own value, so a load reveals which file it came from: saveWith("v", 3) puts
  // "v0" in file 1, "v1" in file 2 and "v2" in file 3. The value index is thus one behind the file
  // index.
  std::unique_ptr<PersistentStorage> saveWith(std::string_view value, int saves = 1) {
    auto storage = PersistentStorage::storageFromSaveFile();
    for (int i = 0; i < saves; ++i) {
      storage->setString("value", std::string(value) + std::to_string(i));
      storage->save();
    }
    // Tests edit or age the files right after this returns; a write still in the queue would undo
    // their change.
    finishQueuedWrites();
    return storage;
  }

  // A fresh store is used so that the value can come from disk alone. A failed load returns
  // nullopt, and the callback's answer is handed out through `loaded` when the caller passes a
  // pointer.
  std::optional<std::string> loadValue(bool* loaded = nullptr) {
    auto storage = PersistentStorage::storageFromSaveFile();
    bool result = false;
    storage->loadFromDisk([&](bool ok) { result = ok; });
    if (loaded) *loaded = result;
    lastCorrupt_ = storage->corruptSavesFound();
    return storage->stringForKey("value", std::nullopt);
  }

  fs::path saveFile(int index) const { return folder_ / ("core.dmp.2." + std::to_string(index)); }
  // A record that cannot be read gives an empty string, which then differs from any save path a
  // test compares it with.
  std::string record() const { return Files::readText(folder_ / "rec.dmp").value_or(""); }

  TempDataFolder folder_;
  int lastCorrupt_ = 0;
};

TEST_F(SaveFilesTest, SixSavesRotateThroughFiveFilesAndTheRecordNamesTheLast) {
  auto storage = PersistentStorage::storageFromSaveFile();
  // The first save of a fresh folder goes to file 1, not 0. The fifth wraps to 0 and the sixth
  // overwrites file 1, so five files remain and turn 1 is the value loaded below.
  for (int expected : {1, 2, 3, 4, 0, 1}) {
    storage->setInt("turn", expected);
    storage->save();
    finishQueuedWrites();
    EXPECT_EQ(record(), saveFile(expected).string());
  }
  EXPECT_EQ(storage->saveLocation()->GetSaveFileCount(), 5);
  auto loaded = PersistentStorage::storageFromSaveFile();
  loaded->loadFromDisk([](bool ok) { EXPECT_TRUE(ok); });
  EXPECT_EQ(loaded->intForKey("turn", -1), 1);
}

TEST_F(SaveFilesTest, NoFilesLoadsNothingAndReportsFailure) {
  auto storage = PersistentStorage::storageFromSaveFile();
  EXPECT_EQ(storage->saveLocation()->GetSaveFileCount(), 0);
  bool called = false;
  storage->saveLocation()->LoadData([&](std::optional<std::string> text) { called = !text; });
  EXPECT_TRUE(called);
  bool loaded = true;
  EXPECT_FALSE(loadValue(&loaded));
  EXPECT_FALSE(loaded);
}

TEST(SaveFiles, DamagedNewestFileIsSetAsideAndTheNextNewestLoads) {
  struct Damage {
    const char* name;
    std::string bytes;
    // What corruptSavesFound() must report for this damage. All three kinds are set aside, but a
    // file without a readable checksum is not counted as corrupt.
    int countsAsCorrupt;
  };
  const Damage damages[] = {
      {"checksum mismatch", "", 1},  // filled in below from a real save with one unit changed
      {"unparsable checksum", "not a save", 0},
      {"empty file", "", 0},
  };
  for (Damage damage : damages) {
    SCOPED_TRACE(damage.name);
    // A new folder for each kind of damage: the checks below rely on "old" being in file 1, "new"
    // in file 2, and no ".corrupt" file from the case before.
    TempDataFolder folder;
    {
      auto storage = PersistentStorage::storageFromSaveFile();
      storage->setString("value", "old");
      storage->save();
      storage->setString("value", "new");
      storage->save();
    }
    finishQueuedWrites();
    const fs::path newest = folder / "core.dmp.2.2";
    if (damage.countsAsCorrupt) {
      damage.bytes = *Files::readText(newest);
      // The checksum at the front stays readable while the last byte of the entries changes, so
      // the file parses but no longer adds up.
      damage.bytes.back() = static_cast<char>(damage.bytes.back() + 1);
    }
    ASSERT_TRUE(Files::replaceText(newest, damage.bytes));

    Log::Capture log;
    auto storage = PersistentStorage::storageFromSaveFile();
    bool loaded = false;
    storage->loadFromDisk([&](bool ok) { loaded = ok; });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(storage->stringForKey("value", std::nullopt), "old");
    EXPECT_EQ(storage->corruptSavesFound(), damage.countsAsCorrupt);
    EXPECT_TRUE(Files::exists(folder / "core.dmp.2.2.corrupt"));
    EXPECT_FALSE(Files::exists(newest));
    // The record named the file that was just moved, so it has to go as well or it would point at
    // nothing.
    EXPECT_FALSE(Files::exists(folder / "rec.dmp"));
    EXPECT_EQ(storage->saveLocation()->GetSaveFileCount(), 1);  // ".corrupt" files are never counted
  }
}

TEST_F(SaveFilesTest, EveryFileDamagedLeavesAnEmptyStoreAndFailureWithAWarningNamingThem) {
  saveWith("v", 3);
  // Three saves from a fresh folder fill files 1 to 3, so no intact copy is left to fall back on.
  for (int index : {1, 2, 3}) ASSERT_TRUE(Files::replaceText(saveFile(index), "garbage"));
  Log::Capture log;
  bool loaded = true;
  EXPECT_FALSE(loadValue(&loaded));
  EXPECT_FALSE(loaded);
  for (int index : {1, 2, 3}) EXPECT_TRUE(Files::exists(saveFile(index).string() + ".corrupt"));
  const auto warnings = log.entries();
  const auto warning = std::find_if(warnings.begin(), warnings.end(),
                                    [](const LogEntry& e) { return e.severity == LogSeverity::Warning; });
  ASSERT_NE(warning, warnings.end());
  EXPECT_TRUE(warning->message.starts_with("[PersistentStorage] Every save file was damaged, so a new game starts."));
  for (int index : {1, 2, 3}) {
    EXPECT_NE(warning->message.find("core.dmp.2." + std::to_string(index) + ".corrupt"), std::string::npos);
  }
}

// A folder where the ".corrupt" name should go makes the move fail, as a read-only file would.
void blockSettingAside(const fs::path& save) {
  // The inner folder keeps the blocking folder from being empty, so a plain remove of it fails
  // too.
  fs::create_directories(save.string() + ".corrupt/inside");
}

TEST_F(SaveFilesTest, ADamagedFileThatCannotBeMovedIsPassedOverForTheNextIntactCopy) {
  saveWith("v", 3);
  // Explicit times put the files in a clear order, whatever the resolution of the file system's
  // clock: file 1 is two hours old, file 2 one hour, and file 3 has just been written.
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(saveFile(1), now - std::chrono::hours(2));
  fs::last_write_time(saveFile(2), now - std::chrono::hours(1));
  ASSERT_TRUE(Files::replaceText(saveFile(3), "garbage"));
  blockSettingAside(saveFile(3));
  bool loaded = false;
  // File 3 is passed over in place, and file 2, the newest of the rest, holds "v1". Had the load
  // fallen through to file 1, the answer would be "v0".
  EXPECT_EQ(loadValue(&loaded), "v1");
  EXPECT_TRUE(loaded);
  EXPECT_EQ(Files::readText(saveFile(3)), "garbage");

  // With nothing intact left, the warning names the file that stayed in place.
  ASSERT_TRUE(Files::replaceText(saveFile(1), "garbage"));
  ASSERT_TRUE(Files::replaceText(saveFile(2), "garbage"));
  Log::Capture log;
  EXPECT_FALSE(loadValue(&loaded));
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(log.contains("core.dmp.2.3 (could not be moved, left in place)"));
  EXPECT_TRUE(log.contains("core.dmp.2.2.corrupt"));
}

TEST(SaveFiles, SavesThatCannotBeWrittenAreLoggedOnceWithTheFolder) {
  TempDataFolder data;
  const fs::path blocked = data / "saves";
  ASSERT_TRUE(Files::writeText(blocked, "a file where the folder should be"));
  // The data folder now points at a regular file, so no save file can be created below it. It lies
  // inside the temporary folder and is removed along with it.
  Files::setDataFolder(blocked);
  Log::Capture log;
  auto storage = PersistentStorage::storageFromSaveFile();
  for (int turn = 0; turn < 4; ++turn) {
    storage->setInt("turn", turn);
    storage->save();
  }
  finishQueuedWrites();
  // Four failed saves, one line: the failure is reported when it starts, and the recovery line
  // further down when it ends.
  EXPECT_EQ(log.count("[SaveLocationPersistentData] Saves cannot be written to " + blocked.string() + ": "), 1u);
  EXPECT_EQ(log.count("[SystemHelper]"), 0u);

  ASSERT_TRUE(Files::remove(blocked));
  ASSERT_TRUE(Files::createFolder(blocked));
  // Nothing was set since the last failed save, yet this one must still reach the disk.
  storage->save();
  finishQueuedWrites();
  EXPECT_TRUE(log.contains("[SaveLocationPersistentData] Saves are written to " + blocked.string() + " again"));
  EXPECT_TRUE(Files::exists(blocked / "rec.dmp"));
}

// A record that cannot be replaced must not keep naming an older copy: the newest file loads.
TEST_F(SaveFilesTest, ASaveWhoseRecordCannotBeWrittenStillLoadsAsTheNewest) {
  saveWith("old", 2);
  // Ageing the two older copies makes the coming save the newest by write time, even where the
  // file system stamps times coarsely.
  for (int index : {1, 2}) fs::last_write_time(saveFile(index), fs::file_time_type::clock::now() - std::chrono::hours(1));
  fs::remove(folder_ / "rec.dmp");
  // A folder in the record's place, kept non-empty by its child, cannot be replaced by a file.
  fs::create_directories(folder_ / "rec.dmp" / "inside");
  Log::Capture log;
  auto storage = PersistentStorage::storageFromSaveFile();
  storage->setString("value", "newest");
  storage->save();
  finishQueuedWrites();
  EXPECT_TRUE(log.contains("[SaveLocationPersistentData] The record of the newest save could not be written to " +
                           (folder_ / "rec.dmp").string()));
  EXPECT_FALSE(log.contains("Saves cannot be written"));
  EXPECT_EQ(loadValue(), "newest");
}

// A location that cannot set its damaged file aside still counts it; the load must give up.
class StuckLocation final : public SaveLocation {
 public:
  void Initialise() override {}
  void Terminate() override {}
  void Update() override {}
  void SaveData(std::string_view, Completion completion) override { completion(); }
  void LoadData(LoadCallback callback) override {
    ++loads;
    callback(std::string("damaged"));
  }
  std::int32_t GetSaveFileCount() override { return 2; }
  std::string DeleteLastUpdatedFile() override { return {}; }
  void DumpAllSaveFiles(DumpCallback callback) override { callback(std::nullopt); }
  int loads = 0;
};

TEST_F(SaveFilesTest, LoadRetriesAreBounded) {
  PersistentStorage storage;
  auto location = std::make_unique<StuckLocation>();
  StuckLocation* stuck = location.get();
  // The store takes ownership here; the raw pointer taken before the move stays valid as long as
  // `storage` lives.
  storage.saveLocationInitialise(std::move(location));
  int completions = 0;
  bool loaded = true;
  storage.loadFromDisk([&](bool ok) {
    ++completions;
    loaded = ok;
  });
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(loaded);
  // The location claims 2 files and gives damaged text each time. The load stops after three reads
  // and still answers its callback exactly once.
  EXPECT_EQ(stuck->loads, 3);
}

TEST_F(SaveFilesTest, RecordWinsOverWriteTimeUnlessItsFileIsGone) {
  saveWith("v", 3);  // files 1, 2, 3; the record names 3
  EXPECT_EQ(loadValue(), "v2");
  EXPECT_EQ(SaveLocationPersistentData::isRecordedSaveMostRecentFile(), "y");

  // The record is pointed back at file 1 although file 3 was written last. The load follows the
  // record to "v0", and the comparison of record and newest file turns to "n".
  ASSERT_TRUE(Files::replaceText(folder_ / "rec.dmp", saveFile(1).string()));
  EXPECT_EQ(loadValue(), "v0");
  EXPECT_EQ(SaveLocationPersistentData::isRecordedSaveMostRecentFile(), "n");

  // File 4 was never written by the three saves, so the record names a file that does not exist.
  ASSERT_TRUE(Files::replaceText(folder_ / "rec.dmp", (folder_ / "core.dmp.2.4").string()));
  EXPECT_EQ(loadValue(), "v2");  // newest by write time
  EXPECT_EQ(SaveLocationPersistentData::isRecordedSaveMostRecentFile(), "n");

  // A damaged record naming a file that is no save never picks that file.
  ASSERT_TRUE(Files::replaceText(folder_ / "other.txt", "keep me"));
  ASSERT_TRUE(Files::replaceText(folder_ / "rec.dmp", (folder_ / "other.txt").string()));
  EXPECT_EQ(loadValue(), "v2");
  EXPECT_TRUE(Files::exists(folder_ / "other.txt"));
}

TEST_F(SaveFilesTest, WithoutRecordTheLatestWriteTimeWins) {
  saveWith("v", 3);
  ASSERT_TRUE(Files::remove(folder_ / "rec.dmp"));
  // The times run against the numbering: file 1 is the newest and file 2 the oldest. Choosing by
  // index would give "v2" instead of "v0".
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(saveFile(3), now - std::chrono::hours(2));
  fs::last_write_time(saveFile(2), now - std::chrono::hours(3));
  fs::last_write_time(saveFile(1), now - std::chrono::hours(1));
  EXPECT_EQ(loadValue(), "v0");
}

TEST_F(SaveFilesTest, LargeSaveWhoseChecksumWrapsStillLoads) {
  // 33,000 units of U+FFFF sum past 2^31, so the written checksum is negative.
  std::string big;
  for (int i = 0; i < 33000; ++i) big += "\xEF\xBF\xBF";
  auto storage = PersistentStorage::storageFromSaveFile();
  storage->setString("value", big);
  // 33,000 x 65,535 is 2,162,655,000; as a signed 32-bit number the value's share alone is
  // -2,132,312,296. A reader that took the minus sign for damage would reject this save.
  ASSERT_EQ(storage->storeAsString().front(), '-');
  storage->save();
  bool loaded = false;
  // There is no wait for queued writes before this load, so the load itself has to see the save
  // that was just asked for.
  EXPECT_EQ(loadValue(&loaded), big);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(storage->saveLocation()->GetSaveFileCount(), 1);
}

TEST_F(SaveFilesTest, DumpListsSaveFilesWithTheirRecords) {
  saveWith("v", 2);
  ASSERT_TRUE(Files::writeText(folder_ / "core.dmp.2.0.corrupt", ""));
  ASSERT_TRUE(Files::writeText(folder_ / "preferences.json",
                               R"({"sound": 1, "loginToken": "t0k3n", "PlayerAuthId": "id", "language": "ko"})"));
  std::optional<std::vector<SaveFileDump>> dumps;
  auto storage = PersistentStorage::storageFromSaveFile();
  storage->DumpAllSaveFiles([&](std::optional<std::vector<SaveFileDump>> list) { dumps = std::move(list); });
  // The list is checked straight after the call, so the callback has to run before
  // DumpAllSaveFiles() returns.
  ASSERT_TRUE(dumps);
  std::vector<std::string> names;
  for (const SaveFileDump& dump : *dumps) names.push_back(fs::path(dump.Filename).filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"preferences.json", "rec.dmp", "core.dmp.2.0.corrupt", "core.dmp.2.1",
                                             "core.dmp.2.2"}));

  // Credentials and tokens of the device preference store never reach a support report.
  const std::string& preferences = (*dumps)[0].Data;
  EXPECT_NE(preferences.find("language"), std::string::npos);
  EXPECT_NE(preferences.find("sound"), std::string::npos);
  EXPECT_EQ(preferences.find("t0k3n"), std::string::npos);
  EXPECT_EQ(preferences.find("PlayerAuthId"), std::string::npos);

  // The indexes follow the name order checked above: 2 is the empty ".corrupt" file and 4 is save
  // file 2.
  const SaveFileDump& empty = (*dumps)[2];
  EXPECT_EQ(empty.Data, "");
  EXPECT_EQ(empty.ReadError, "Zero length file");
  EXPECT_EQ(empty.FileSize, 0);
  const SaveFileDump& save = (*dumps)[4];
  EXPECT_EQ(save.Data, *Files::readText(saveFile(2)));
  EXPECT_EQ(save.FileSize, static_cast<std::int64_t>(save.Data.size()));
  EXPECT_EQ(save.ReadError, "");
  // The time of writing varies from run to run, so the length of the format is compared, 22
  // characters, and not the date.
  EXPECT_EQ(save.LastModifiedDate.size(), std::string("2026-12-26 03:42:50 AM").size());

  SaveFileDump copy = save;
  // Encoding works in place on both the name and the data, hence the copy: `save` refers to the
  // entry in the list and serves as the original to compare with.
  copy.Base64EncodeData();
  EXPECT_EQ(copy.Filename, Base64::encode(save.Filename));
  copy.Base64DecodeData();
  EXPECT_EQ(copy.Data, save.Data);
  EXPECT_EQ(copy.Filename, save.Filename);
}

TEST(Base64, EncodesStandardAlphabetWithPadding) {
  // One, two and three input bytes cover both padding lengths and none. FF FE splits into the
  // six-bit values 63, 63 and 56, which reaches "/" at the end of the alphabet.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xFF\xFE", "//4="}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64::encode(plain), encoded);
    EXPECT_EQ(Base64::decode(encoded), plain);
  }
  // Three characters are not a full group of four, and padding may not stand before a further
  // character.
  EXPECT_FALSE(Base64::decode("Zg="));
  EXPECT_FALSE(Base64::decode("Z=g="));
}

}  // namespace
}  // namespace carom
