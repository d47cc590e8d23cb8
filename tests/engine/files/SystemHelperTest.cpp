/*
 * Tests helpers for reading, writing, moving and inspecting files, along with text helpers for
 * paths, lists, durations and animation curves. The file tests share a fixture that points the
 * data folder at a uniquely named temporary directory and removes it afterwards. Failures are
 * reported through return values plus a log entry, so many tests capture the log and check both.
 * The path, text and curve tests touch no files and use no fixture.
 */
#include "engine/files/SystemHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "platform/device/Preferences.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

class SystemHelperTest : public testing::Test {
 protected:
  // The data folder must be set before documentsDirectory is asked, because docs_ is derived from
  // it.
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("carom-helper-" + Files::scratchName());
    Files::setDataFolder(root_ / "data");
    docs_ = *SystemHelper::documentsDirectory();
  }
  // The preferences are discarded and the folder setting is reset before the directory is deleted,
  // so neither still refers to it.
  void TearDown() override {
    Preferences::discardDevice();
    Files::setDataFolder({});
    fs::remove_all(root_);
  }

  // Directory iteration has no fixed order, so the names are sorted to allow a direct comparison.
  std::vector<std::string> namesIn(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
  std::string docs_;
};

TEST_F(SystemHelperTest, DocumentsFolderIsTheDataFolderWithASlash) {
  EXPECT_EQ(docs_, (root_ / "data").string() + "/");
  EXPECT_EQ(SystemHelper::documentFilePath("core.dmp"), (root_ / "data" / "core.dmp").string());
  EXPECT_EQ(SystemHelper::devicePrefsSavePath(), (root_ / "data" / "preferences.json").string());
}

TEST_F(SystemHelperTest, SaveReplacesTheTargetAndCreatesTheDocumentsFolder) {
  const std::string path = docs_ + "core.dmp";
  // The first text is longer than the second, so an overwrite that did not cut the file would
  // leave its tail behind.
  ASSERT_TRUE(SystemHelper::saveStringToFile("first, longer text", path));
  ASSERT_TRUE(SystemHelper::saveStringToFile("second", path));
  EXPECT_EQ(SystemHelper::stringWithContentsOfFile(path), "second");
  // With true the text is appended. With false, as in the byte write below, the content is
  // replaced.
  ASSERT_TRUE(SystemHelper::writeStringToFile(path, "+more", true));
  EXPECT_EQ(SystemHelper::stringWithContentsOfFile(path), "second+more");
  const std::vector<std::uint8_t> bytes = {0, 1, 2};
  ASSERT_TRUE(SystemHelper::writeBytesToFile(docs_ + "shot.png", bytes, false));
  EXPECT_EQ(SystemHelper::getFileSize(docs_ + "shot.png"), 3);
  // The exact listing also shows that no scratch file is left after successful writes.
  EXPECT_EQ(namesIn(root_ / "data"), (std::vector<std::string>{"core.dmp", "shot.png"}));
}

TEST_F(SystemHelperTest, FailedWritesLogTheirErrorAndLeaveNoScratch) {
  // A folder where the file should go makes the final step fail after the scratch file exists.
  ASSERT_TRUE(Files::createFolder(root_ / "data" / "taken" / "inner"));
  const std::vector<std::uint8_t> bytes = {1};
  struct Case {
    const char* writer;
    // Both writers are called through one signature, so the same failure checks run on each. The
    // string writer ignores the bytes it is given.
    bool (*write)(std::string_view path, std::span<const std::uint8_t> bytes);
  };
  const Case cases[] = {
      {"writeStringToFile", [](std::string_view p, std::span<const std::uint8_t>) {
         return SystemHelper::writeStringToFile(p, "text", false);
       }},
      {"writeBytesToFile", [](std::string_view p, std::span<const std::uint8_t> b) {
         return SystemHelper::writeBytesToFile(p, b, false);
       }},
  };
  for (const Case& c : cases) {
    // A fresh capture for each writer keeps the first writer's messages from satisfying the second
    // one's checks.
    Log::Capture log;
    EXPECT_FALSE(c.write(docs_ + "taken", bytes)) << c.writer;
    EXPECT_TRUE(log.contains(std::string("[SystemHelper] ") + c.writer + " error: ")) << c.writer;
    // Only the blocking folder remains, so the scratch file was removed after the failed final
    // step.
    EXPECT_EQ(namesIn(root_ / "data"), std::vector<std::string>{"taken"}) << c.writer;

    // A name without a folder part is refused, and the check below confirms that nothing was
    // written to the working directory.
    EXPECT_FALSE(c.write("bare-name.txt", bytes)) << c.writer;
    EXPECT_TRUE(log.contains(std::string("[SystemHelper] ") + c.writer +
                             " failed to get directory from filePath: bare-name.txt"))
        << c.writer;
    EXPECT_FALSE(fs::exists("bare-name.txt"));
  }
}

TEST_F(SystemHelperTest, ReadsGiveNothingForEmptyMissingAndUnreadableFiles) {
  const std::string empty = docs_ + "empty.txt";
  const std::string missing = docs_ + "missing.txt";
  ASSERT_TRUE(SystemHelper::saveStringToFile("", empty));
  Log::Capture log;

  // An empty file yields no value, just like a missing one, but logs nothing. getReadErrorForFile
  // is what tells the two apart.
  EXPECT_FALSE(SystemHelper::stringWithContentsOfFile(empty).has_value());
  EXPECT_EQ(SystemHelper::getReadErrorForFile(empty), "Zero length file");
  EXPECT_TRUE(log.entries().empty());

  EXPECT_FALSE(SystemHelper::stringWithContentsOfFile(missing).has_value());
  // The assertion guards the index below. A missing file is logged as Info because callers may
  // expect it.
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].severity, LogSeverity::Info);
  EXPECT_TRUE(log.contains("[SystemHelper] Did not find file (This message is harmless). Error: "));
  EXPECT_NE(SystemHelper::getReadErrorForFile(missing), "");

  // Reading a folder is a real read error and gets a different message from a missing file.
  EXPECT_FALSE(SystemHelper::stringWithContentsOfFile(docs_).has_value());
  EXPECT_TRUE(log.contains("[SystemHelper] stringWithContentsOfFile error: "));

  ASSERT_TRUE(SystemHelper::saveStringToFile("fine", docs_ + "fine.txt"));
  EXPECT_EQ(SystemHelper::getReadErrorForFile(docs_ + "fine.txt"), "");
}

TEST_F(SystemHelperTest, FileFactsAndMissingFiles) {
  const std::string path = docs_ + "rec.dmp";
  ASSERT_TRUE(SystemHelper::saveStringToFile("12345", path));
  Log::Capture log;
  EXPECT_TRUE(SystemHelper::fileExists(path));
  // A folder does not count as a file, even though the path exists.
  EXPECT_FALSE(SystemHelper::fileExists(docs_));
  EXPECT_EQ(SystemHelper::getFileSize(path), 5);
  EXPECT_EQ(SystemHelper::getFiles(docs_), std::vector<std::string>{(root_ / "data" / "rec.dmp").string()});

  const auto utc = SystemHelper::getLastModifiedDateUtc(path);
  const auto now = std::chrono::system_clock::now();
  // The margin of five seconds allows for coarse file timestamps and a slow run.
  EXPECT_LT(std::chrono::abs(now - utc), std::chrono::seconds(5));
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is the local offset in seconds east of UTC, so at UTC+2 the local time must be 7200
  // seconds ahead of the UTC one.
  EXPECT_EQ(SystemHelper::getLastModifiedDate(path).time_since_epoch() - utc.time_since_epoch(),
            std::chrono::seconds(local.tm_gmtoff));

  ASSERT_TRUE(SystemHelper::saveStringToFile("new", docs_ + "next.dmp"));
  // The target already exists, and the move replaces its content with "new".
  EXPECT_TRUE(SystemHelper::moveFile(docs_ + "next.dmp", path));
  EXPECT_EQ(SystemHelper::stringWithContentsOfFile(path), "new");
  SystemHelper::deleteFileAtPath(path);
  EXPECT_TRUE(log.entries().empty());

  EXPECT_FALSE(SystemHelper::fileExists(path));
  // Missing files are reported by marker values, -1 for the size and kMinLocalDate for the date,
  // without a log entry.
  EXPECT_EQ(SystemHelper::getFileSize(path), -1);
  EXPECT_EQ(SystemHelper::getLastModifiedDate(path), SystemHelper::kMinLocalDate);
  // Deleting a file that is already gone is accepted silently, so callers need no check
  // beforehand.
  SystemHelper::deleteFileAtPath(path);
  EXPECT_TRUE(log.entries().empty());

  EXPECT_TRUE(SystemHelper::getFiles(docs_ + "nowhere").empty());
  EXPECT_TRUE(log.contains("[SystemHelper] getFiles error: "));
  EXPECT_FALSE(SystemHelper::moveFile(docs_ + "nowhere.dmp", path));
  EXPECT_TRUE(log.contains("[SystemHelper] moveFile error: "));
}

TEST(SystemHelperPaths, FolderAndFileNameParts) {
  struct Case {
    const char* path;
    const char* folder;
    const char* file;
  };
  // A trailing slash means an empty file name. The root slash is kept as the folder of
  // "/core.dmp", but "/" alone gives an empty folder.
  const Case cases[] = {
      {"/data/carom/core.dmp", "/data/carom", "core.dmp"},
      {"/data/carom/", "/data/carom", ""},
      {"/core.dmp", "/", "core.dmp"},
      {"core.dmp", "", "core.dmp"},
      {"/", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemHelper::GetDirectoryNameSafe(c.path), c.folder) << c.path;
    EXPECT_EQ(SystemHelper::GetFileNameSafe(c.path), c.file) << c.path;
  }
}

TEST(SystemHelperText, ListForms) {
  const std::vector<std::string> ab = {"a", "b"};
  EXPECT_EQ(SystemHelper::listToString(ab), R"(["a","b"])");
  EXPECT_EQ(SystemHelper::listToString(std::vector<std::string>{}), "[]");
  // Numbers are quoted like strings in this form.
  EXPECT_EQ(SystemHelper::IEnumerableToString(std::vector<int>{1, -2}), R"(["1","-2"])");
  EXPECT_EQ(SystemHelper::listToString(ab, " | "), "a | b");
  EXPECT_EQ(SystemHelper::logList(ab), R"(<color=white>["a","b"]</color>)");
  EXPECT_EQ(SystemHelper::itemsAsText(ab), "a\nb\n");

  std::vector<std::string> items = {"stale"};
  // The old items are thrown away, lines are lowercased and blank lines are skipped, so "stale" is
  // gone and two items remain.
  SystemHelper::setItemsFromLinesOfText(items, "Alpha\n\nBETA\n");
  EXPECT_EQ(items, (std::vector<std::string>{"alpha", "beta"}));
  SystemHelper::setItemsFromLinesOfText(items, "");
  EXPECT_TRUE(items.empty());
}

TEST(SystemHelperText, StringsMatchIgnoresCaseAndPairsNulls) {
  EXPECT_TRUE(SystemHelper::stringsMatch("Google", "gOOGLE"));
  EXPECT_FALSE(SystemHelper::stringsMatch("google", "googl"));
  EXPECT_TRUE(SystemHelper::stringsMatch(std::nullopt, std::nullopt));
  // An absent string equals another absent one but not an empty one.
  EXPECT_FALSE(SystemHelper::stringsMatch(std::nullopt, ""));
  EXPECT_TRUE(SystemHelper::stringsMatch("", ""));
}

TEST(SystemHelperText, TimeToSimpleStringDropsWholeDays) {
  using namespace std::chrono;
  // 25 hours wrap to 01 because whole days are dropped. Negative durations show as zero, and
  // fractions of a second are cut, so 59.9 shows as 59.
  EXPECT_EQ(SystemHelper::timeToSimpleString(hours(25) + minutes(3) + seconds(4)), "01:03:04");
  EXPECT_EQ(SystemHelper::timeToSimpleString(seconds(0)), "00:00:00");
  EXPECT_EQ(SystemHelper::timeToSimpleString(seconds(-5)), "00:00:00");
  EXPECT_EQ(SystemHelper::timeToSimpleString(duration<double>(59.9)), "00:00:59");
  EXPECT_EQ(SystemHelper::timeToSimpleString(hours(23) + minutes(59)), "23:59:00");
}

TEST(SystemHelperCurves, KeyTextsAndCurveTexts) {
  EXPECT_EQ(SystemHelper::keyframeFromString("{1,2,3,4}"), (Keyframe{1, 2, 3, 4}));
  EXPECT_EQ(SystemHelper::keyframeFromString("{0.5,-2.25,0,1e1}"), (Keyframe{0.5f, -2.25f, 0, 10}));
  // Text with too few fields or unreadable ones gives a default keyframe and no error.
  for (const char* unusable : {"", "{}", "{1,2,3}", "{x,y,z,w}"}) {
    EXPECT_EQ(SystemHelper::keyframeFromString(unusable), Keyframe{}) << unusable;
  }

  // Fields are written with four decimals and a comma between thousands, so 1234.5 becomes
  // 1,234.5000.
  EXPECT_EQ(SystemHelper::keyframeToString({1, -0.5f, 1234.5f, 0}), "{1.0000,-0.5000,1,234.5000,0.0000}");

  const AnimationCurve curve({{0, 0, 0, 2}, {1, 1, 2, 0}});
  const std::string text = SystemHelper::animationCurveToString(curve);
  EXPECT_EQ(text, "{0.0000,0.0000,0.0000,2.0000},{1.0000,1.0000,2.0000,0.0000}");
  // The text is split back into keys at the braces, and these values survive four decimals
  // unchanged, so the keys compare equal.
  EXPECT_EQ(SystemHelper::animationCurveFromString(text).keys(), curve.keys());
  EXPECT_TRUE(SystemHelper::animationCurveFromString("{}").keys().empty());
}

}  // namespace
}  // namespace carom
