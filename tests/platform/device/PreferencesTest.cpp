/*
 * Checks a typed key-value store that loads a JSON file when constructed and writes it on save.
 * Most tests change one Preferences object, save it and open a second one on the same path, which
 * stands for a restart. The last two use the shared device store, whose file follows the data
 * folder and which is also written without an explicit save. A Log::Capture has to exist before
 * the call whose message is checked, which for loading means before the constructor.
 */
#include "platform/device/Preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public testing::Test {
 protected:
  // Only picks the names. Tests that plant a file create the folder themselves; the others rely on
  // save() to make it.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("carom-prefs-" + Files::scratchName());
    file_ = folder_ / "preferences.json";
  }
  // The device store is discarded first, so that changing the data folder does not save it again;
  // the files can then be deleted for good.
  void TearDown() override {
    Preferences::discardDevice();
    Files::setDataFolder({});
    fs::remove_all(folder_);
  }

  fs::path folder_;
  fs::path file_;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  {
    Preferences first(file_);
    first.setString("KULDRA_PLAYER_LANGUAGE", "de \"quoted\" \xE2\x82\xAC");
    first.setInt("bootCounter", -7);
    first.setFloat("volume", 0.1f);
    first.setInt("gone", 1);
    first.deleteKey("gone");
    ASSERT_TRUE(first.save());
  }
  const Preferences second(file_);
  EXPECT_EQ(second.getString("KULDRA_PLAYER_LANGUAGE"), "de \"quoted\" \xE2\x82\xAC");
  EXPECT_EQ(second.getInt("bootCounter"), -7);
  // Compared exactly: the short text 0.1 has to read back as the very same float.
  EXPECT_EQ(second.getFloat("volume"), 0.1f);
  EXPECT_FALSE(second.hasKey("gone"));
  EXPECT_EQ(second.getInt("gone", 42), 42);
  // The file is meant to be read by people (support dumps).
  EXPECT_NE(Files::readText(file_)->find("\"volume\": 0.1"), std::string::npos);
}

TEST_F(PreferencesTest, AKeyHoldsOneTypeAndOtherReadsGiveTheFallback) {
  Preferences prefs(file_);
  prefs.setInt("count", 3);
  EXPECT_EQ(prefs.getString("count", "none"), "none");
  EXPECT_EQ(prefs.getFloat("count", 1.5f), 1.5f);
  // Setting a key with another type replaces the old value, so the int is gone and getInt gives
  // its fallback.
  prefs.setString("count", "three");
  EXPECT_EQ(prefs.getInt("count", -1), -1);
  EXPECT_EQ(prefs.getString("count"), "three");
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(Preferences(file_).getString("count"), "three");
}

TEST_F(PreferencesTest, DeleteAllIsSavedToo) {
  Preferences prefs(file_);
  prefs.setInt("a", 1);
  ASSERT_TRUE(prefs.save());
  Preferences reopened(file_);
  // The deletion happens in a store that loaded the key from disk, so saving an empty store must
  // still overwrite the file.
  reopened.deleteAll();
  ASSERT_TRUE(reopened.save());
  EXPECT_FALSE(Preferences(file_).hasKey("a"));
}

TEST_F(PreferencesTest, DamagedFileIsLoggedAndStartsEmpty) {
  struct Case {
    const char* text;
    const char* log;
  };
  // The first text does not parse; the second is valid JSON, but an array at the top instead of an
  // object.
  for (const Case& c : {Case{"{not json", "is not a JSON object"}, Case{"[1, 2]", "is not a JSON object"}}) {
    ASSERT_TRUE(Files::createFolder(folder_));
    ASSERT_TRUE(Files::writeText(file_, c.text));
    Log::Capture log;
    const Preferences prefs(file_);
    EXPECT_FALSE(prefs.hasKey("list")) << c.text;
    EXPECT_FALSE(prefs.hasKey("big")) << c.text;
    EXPECT_TRUE(log.contains(c.log)) << c.text;
  }
}

TEST_F(PreferencesTest, NonFiniteFloatsAreRefusedSoTheFileStaysWritable) {
  Preferences prefs(file_);
  Log::Capture log;
  // JSON has no number for infinity, so the value is turned away when set, not at the save.
  prefs.setFloat("bad", std::numeric_limits<float>::infinity());
  EXPECT_FALSE(prefs.hasKey("bad"));
  EXPECT_TRUE(log.contains("[Preferences] Not storing \"bad\""));
}

// Values beyond what the store holds stay in the file through a load, a change and a save.
TEST_F(PreferencesTest, ValuesTheStoreCannotHoldAreKeptAsWritten) {
  ASSERT_TRUE(Files::createFolder(folder_));
  ASSERT_TRUE(Files::replaceText(
      file_, R"({"bigFloat": 1e39, "bigInt": 10000000000, "flag": true, "nothing": null, "list": [1, "a"], "n": 5})"));
  Log::Capture log;
  {
    Preferences prefs(file_);
    // 1e39 is above the largest float, about 3.4e38, and 10000000000 is above the largest 32-bit
    // int, 2147483647. Both reads give the fallback, yet the values stay in the store.
    EXPECT_EQ(prefs.getFloat("bigFloat", 2.0f), 2.0f);
    EXPECT_EQ(prefs.getInt("bigInt", 3), 3);
    EXPECT_EQ(prefs.getString("flag", "x"), "x");
    EXPECT_TRUE(prefs.hasKey("list"));
    prefs.setInt("n", 6);
    // Setting a key drops the value kept for it: true becomes 1 in the file.
    prefs.setInt("flag", 1);
    ASSERT_TRUE(prefs.save());
  }
  EXPECT_TRUE(log.contains("[Preferences] Keeping \"bigFloat\""));
  const std::string text = *Files::readText(file_);
  // Numbers are kept by value, not by spelling: 1e39 comes back as 1e+39.
  for (const char* kept : {"\"bigFloat\": 1e+39", "\"bigInt\": 10000000000", "\"nothing\": null", "\"n\": 6", "\"flag\": 1"}) {
    EXPECT_NE(text.find(kept), std::string::npos) << kept << " in " << text;
  }
  const Preferences again(file_);
  EXPECT_TRUE(again.hasKey("list"));
  EXPECT_EQ(again.getInt("flag"), 1);
}

TEST_F(PreferencesTest, AValueNestedTooDeepIsDroppedAndTheRestSurvivesASave) {
  // Handling this many levels by recursion could exhaust the stack.
  const int deep = 100000;
  const std::string nested = std::string(deep, '[') + std::string(deep, ']');
  const int limit = Preferences::kMaxKeptNesting;
  // The limit is inclusive: a value nested exactly this deep is kept.
  const std::string atLimit = std::string(limit, '[') + std::string(limit, ']');
  ASSERT_TRUE(Files::createFolder(folder_));
  ASSERT_TRUE(Files::replaceText(file_, R"({"deep": )" + nested + R"(, "atLimit": )" + atLimit + R"(, "n": 5})"));
  Log::Capture log;
  {
    Preferences prefs(file_);
    EXPECT_FALSE(prefs.hasKey("deep"));
    EXPECT_TRUE(prefs.hasKey("atLimit"));
    prefs.setInt("n", 6);
    ASSERT_TRUE(prefs.save());
  }
  EXPECT_TRUE(log.contains("[Preferences] Dropping \"deep\""));
  const Preferences again(file_);
  EXPECT_EQ(again.getInt("n"), 6);
  EXPECT_TRUE(again.hasKey("atLimit"));
}

TEST_F(PreferencesTest, DeviceStoreFollowsTheDataFolder) {
  Files::setDataFolder(folder_ / "one");
  Preferences::device().setString("url", "first");
  EXPECT_EQ(Preferences::device().filePath(), folder_ / "one" / "preferences.json");

  // Switching folders saves the old store and opens the new folder's own.
  Files::setDataFolder(folder_ / "two");
  EXPECT_FALSE(Preferences::device().hasKey("url"));
  EXPECT_EQ(Preferences(folder_ / "one" / "preferences.json").getString("url"), "first");

  Files::setDataFolder(folder_ / "one");
  EXPECT_EQ(Preferences::device().getString("url"), "first");

  // A discarded store is not saved on the next switch.
  Preferences::device().setString("url", "unsaved");
  Preferences::discardDevice();
  Files::setDataFolder(folder_ / "two");
  // Opens the store of folder two, so the switch is complete before the file in one is read.
  Preferences::device();
  EXPECT_EQ(Preferences(folder_ / "one" / "preferences.json").getString("url"), "first");
}

TEST_F(PreferencesTest, TheDeviceStoreIsSavedWhenTheProcessExits) {
  // The child is forked, so it writes to this test's folder.
  testing::FLAGS_gtest_death_test_style = "fast";
  // The statement runs in the forked child. std::exit still runs static destructors and exit
  // handlers, so the value reaches the disk without a call to save(); the parent then reads the
  // file.
  EXPECT_EXIT(
      {
        Files::setDataFolder(folder_);
        Preferences::device().setInt("bootCountOnDevice", 3);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(Preferences(file_).getInt("bootCountOnDevice"), 3);
}

}  // namespace
}  // namespace carom
