/*
 * Checks the save text itself, mostly without touching the disk: its checksum and separators, the
 * scrambling applied to it, typed values, and the flag that tells whether the store has changed
 * since it was last saved. The text is a checksum followed by key and value pairs, and the
 * checksum covers the keys and values but not the separators. The last two tests plug in a
 * location that keeps writes in memory, which lets them damage a write, save again during a write,
 * or delay its completion.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/logging/KDebug.h"
#include "engine/storage/PersistentStorage.h"
#include "engine/storage/Utf16Text.h"
#include "platform/log/Log.h"
#include "tests/engine/storage/TempDataFolder.h"

namespace carom {
namespace {

TEST(SaveText, WritesChecksumSeparatorsAndEntries) {
  PersistentStorage storage;
  EXPECT_EQ(storage.storeAsString(), "0%$%");
  storage.setString("a", "1");
  // The sum is 'a' (97) plus '1' (49), 146; the separators add nothing.
  EXPECT_EQ(storage.storeAsString(), "146%$%a!%#%!1%$%");
  storage.setString("A", "2");  // the same key in another case replaces the value
  storage.setString("b", std::nullopt);
  // 97 + 50 + 98 = 245. The key keeps its first spelling "a" although "A" was set last, and a null
  // value is written as an empty one.
  EXPECT_EQ(storage.storeAsString(), "245%$%a!%#%!2%$%b!%#%!%$%");
}

TEST(SaveText, ChecksumSumsUtf16UnitsNotBytes) {
  // U+AC00 is one unit (44032); U+1F600 is the pair D83D DE00.
  EXPECT_EQ(PersistentStorage::checksumForString("\xEA\xB0\x80"), 0xAC00);
  // 55,357 + 56,832 = 112,189. Summing the four UTF-8 bytes would give a far smaller number.
  EXPECT_EQ(PersistentStorage::checksumForString("\xF0\x9F\x98\x80"), 0xD83D + 0xDE00);
  EXPECT_EQ(PersistentStorage::checksumForString(""), 0);
}

TEST(SaveText, CloudTextLoadsOnlyWhenItsChecksumHolds) {
  struct Case {
    const char* text;
    std::size_t keys;  // 0 with `fails` set: rejected
    bool fails;
  };
  // The checksum is compared with the entries that were kept, not with the raw text: "extra" and
  // "lonely" are dropped and 146 still holds. A rejected text leaves the store empty and logs a
  // line.
  const Case cases[] = {
      {"146%$%a!%#%!1%$%", 1, false},
      {"0%$%", 0, false},
      {"146\na\t1\n", 1, false},                // line feeds and tabs split like the separators
      {"146%$%a!%#%!1!%#%!extra%$%", 1, false},  // fields after the value are ignored
      {"146%$%lonely%$%a!%#%!1%$%", 1, false},   // a piece without a value is skipped
      {"147%$%a!%#%!1%$%", 0, true},
      {"x%$%a!%#%!1%$%", 0, true},
      {"", 0, true},
  };
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  for (const Case& c : cases) {
    Log::Capture log;
    auto storage = PersistentStorage::storageFromString(c.text);
    EXPECT_EQ(storage->allKeys().size(), c.keys) << c.text;
    EXPECT_EQ(log.contains("[PersistentStorage] loadFromRaw"), c.fails) << c.text;
  }
}

TEST(SaveText, ScrambleStartsAtKeyIndexThreeAndWrapsToZero) {
  PersistentStorage storage;
  const std::u16string& key = storage.version2Sig();
  ASSERT_EQ(key.size(), 258u);
  for (const char16_t unit : key) EXPECT_TRUE((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9'));

  const std::u16string text(key.size(), u'\0');  // zeros show the key unit each position used
  const std::u16string scrambled = storage.obfuscate(text, key);
  ASSERT_EQ(scrambled.size(), text.size());
  // Position i uses key unit (i + 3) modulo 258: position 0 takes unit 3, position 254 the last
  // unit, 257, and position 255 starts again at unit 0.
  EXPECT_EQ(scrambled[0], key[3]);
  EXPECT_EQ(scrambled[key.size() - 4], key[key.size() - 1]);
  EXPECT_EQ(scrambled[key.size() - 3], key[0]);

  // The values probe the 16-bit arithmetic. 0xFFFF plus a key unit overflows to that unit minus
  // one, and 0xD7A3 plus a letter (0x61 or more) lands among the surrogates; undoing it must
  // restore both.
  const std::u16string wrapping = {0xFFFF, 0x0000, 0xD7A3, u'7'};
  const std::u16string there = storage.obfuscate(wrapping, key);
  EXPECT_EQ(there[0], static_cast<char16_t>(0xFFFF + key[3]));
  EXPECT_EQ(storage.unobfuscate(there, key), wrapping);
}

TEST(SaveText, TypedValuesUseInvariantText) {
  PersistentStorage storage;
  storage.setInt("coins", -42);
  storage.setFloat("volume", 0.75f);
  storage.setString("name", "not a number");
  // Keys are found whatever their case, as "COINS" finds "coins".
  EXPECT_EQ(storage.stringForKey("COINS", std::nullopt), "-42");
  EXPECT_EQ(storage.stringForKey("volume", std::nullopt), "0.75");
  EXPECT_EQ(storage.intForKey("coins", 7), -42);
  EXPECT_FLOAT_EQ(storage.floatForKey("volume", 1.0f), 0.75f);
  EXPECT_EQ(storage.intForKey("name", 7), 0);  // stored but unparsable gives 0, not the default
  EXPECT_EQ(storage.intForKey("missing", 7), 7);
  EXPECT_EQ(storage.stringForKey("missing", "fallback"), "fallback");
}

TEST(SaveText, RemovalsMarkTheStoreChanged) {
  PersistentStorage storage;
  storage.setString("a", "1");
  // Saving clears the changed flag, so the checks that follow can put it down to the removal
  // alone.
  storage.saveToDisk(false);
  ASSERT_FALSE(storage.stateHasChanged());
  storage.removeKey("A");
  EXPECT_TRUE(storage.stateHasChanged());
  EXPECT_TRUE(storage.allKeys().empty());
  storage.setString("b", "2");
  storage.saveToDisk(false);
  storage.deleteAll();
  EXPECT_TRUE(storage.stateHasChanged());
}

TEST(SaveText, ReadableDumpIsChecksumThenTabbedLines) {
  TempDataFolder folder;
  PersistentStorage storage;
  storage.setString("a", "1");
  storage.setString("b", "x");
  ASSERT_TRUE(storage.saveToFile((folder / "dump.txt").string()));
  // 97 + 49 + 98 + 120 = 364: the same sum as in the save text, with tabs and line feeds in place
  // of the long separators.
  EXPECT_EQ(Files::readText(folder / "dump.txt"), "364\na\t1\nb\tx\n");
  EXPECT_FALSE(storage.stateHasChanged());
}

// Keeps written texts in memory; can damage the next write and re-enter the store mid-write.
class MemoryLocation final : public SaveLocation {
 public:
  void Initialise() override {}
  void Terminate() override {}
  void Update() override {}
  void SaveData(std::string_view text, Completion completion) override {
    writes.emplace_back(text);
    if (damageNextWrite) {
      // Flips the lowest bit of the last byte of the stored copy; the caller's text stays intact.
      // The text must not be empty here.
      writes.back().back() = static_cast<char>(writes.back().back() ^ 1);
      damageNextWrite = false;
    }
    // The hook is cleared before it runs, so a save made inside it does not call it again.
    if (duringWrite) std::exchange(duringWrite, nullptr)();
    if (holdCompletions) {
      held.push_back(std::move(completion));
    } else {
      completion();
    }
  }
  void LoadData(LoadCallback callback) override {
    callback(writes.empty() ? std::nullopt : std::optional<std::string>(writes.back()));
  }
  std::int32_t GetSaveFileCount() override { return static_cast<std::int32_t>(writes.size()); }
  std::string DeleteLastUpdatedFile() override { return {}; }
  void DumpAllSaveFiles(DumpCallback callback) override { callback(std::nullopt); }

  std::vector<std::string> writes;
  bool damageNextWrite = false;
  std::function<void()> duringWrite;
  // A location whose writes land later, as the save files' do.
  bool holdCompletions = false;
  std::vector<Completion> held;
};

TEST(SaveText, ADamagedWriteIsWrittenOnceMoreAndASaveDuringASaveIsDropped) {
  PersistentStorage storage;
  auto owned = std::make_unique<MemoryLocation>();
  MemoryLocation& location = *owned;
  storage.saveLocationInitialise(std::move(owned));
  storage.setString("a", "1");

  location.damageNextWrite = true;
  storage.save();
  // The store reads the write back, finds it damaged and writes once more. The damage switch has
  // turned itself off by then, so the second copy is sound.
  ASSERT_EQ(location.writes.size(), 2u);
  EXPECT_NE(location.writes[0], location.writes[1]);
  PersistentStorage reader;
  EXPECT_EQ(reader.unobfuscate(Utf16Text::fromUtf8(location.writes[1]), reader.version2Sig()),
            u"146%$%a!%#%!1%$%");

  location.duringWrite = [&] { storage.save(); };
  storage.save();
  // Two writes from before plus this one: the save asked for inside SaveData() adds none.
  EXPECT_EQ(location.writes.size(), 3u);
  EXPECT_FALSE(storage.stateHasChanged());
}

TEST(SaveText, ASaveAskedWhileTheLastIsStillOnItsWayIsWrittenToo) {
  PersistentStorage storage;
  auto owned = std::make_unique<MemoryLocation>();
  MemoryLocation& location = *owned;
  storage.saveLocationInitialise(std::move(owned));
  location.holdCompletions = true;
  storage.setString("turn", "1");
  storage.save();
  storage.setString("turn", "2");
  storage.save();
  // Unlike the save made inside SaveData(), this one comes after SaveData() has returned, with
  // just the completion outstanding. Dropping it would lose turn 2.
  ASSERT_EQ(location.writes.size(), 2u);
  PersistentStorage reader;
  EXPECT_EQ(reader.unobfuscate(Utf16Text::fromUtf8(location.writes[1]), reader.version2Sig()),
            u"507%$%turn!%#%!2%$%");

  // The late completions still check what was written, and it is sound: nothing more is written.
  location.holdCompletions = false;
  // The list is swapped out before the loop, so a completion that led to another write could not
  // change the list being walked.
  for (auto& completion : std::exchange(location.held, {})) completion();
  EXPECT_EQ(location.writes.size(), 2u);
}

}  // namespace
}  // namespace carom
