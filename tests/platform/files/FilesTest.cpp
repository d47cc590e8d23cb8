/*
 * Checks the file helpers against a real temporary folder: reading and decoding, writing,
 * replacing through a scratch file, listing, permissions, and the choice of data and content
 * folders. Failures have two routes: a call given a FileError fills it and stays out of the log,
 * while a failed read or listing without one is logged. The folder overrides and the environment
 * are shared by the whole process, so the tests that set them also put them back.
 */
#include "platform/files/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <regex>

#include "platform/log/Log.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // A new scratch name for each test keeps its files apart from those of other tests and runs.
    folder_ = fs::temp_directory_path() / ("carom-files-" + Files::scratchName());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> namesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

TEST_F(FilesTest, ReplaceSwapsContentAndLeavesOnlyTheTarget) {
  const fs::path target = folder_ / "save.txt";
  // The old text is the longer one, so bytes left over from it would show in the result.
  ASSERT_TRUE(Files::writeText(target, "old and longer"));
  ASSERT_TRUE(Files::replaceText(target, "new"));
  EXPECT_EQ(Files::readText(target), "new");
  EXPECT_EQ(namesInFolder(), std::vector<std::string>{"save.txt"});
}

TEST_F(FilesTest, FailedReplaceLeavesNoScratchAndKeepsTheTarget) {
  // A folder in the target's place makes the final rename fail after the scratch file was written.
  const fs::path target = folder_ / "occupied";
  fs::create_directories(target / "inner");
  Log::Capture log;
  FileError error;
  EXPECT_FALSE(Files::replaceText(target, "text", &error));
  EXPECT_FALSE(error.message.empty());
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(namesInFolder(), std::vector<std::string>{"occupied"});
  // The folder in the way has to survive with its content, not just its name.
  EXPECT_TRUE(Files::isFolder(target / "inner"));

  // replaceText does not create the parent folder; it fails and sets notFound.
  EXPECT_FALSE(Files::replaceText(folder_ / "missing" / "x.txt", "text", &error));
  EXPECT_TRUE(error.notFound);
}

TEST_F(FilesTest, ReadDecodesByByteOrderMark) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string text;
  };
  // Without a mark the bytes are taken as UTF-8 as they are, and a mark is not part of the text.
  // In the damaged row the lone surrogate and the odd last byte each become one replacement
  // character, and the 'a' between them is kept.
  const std::vector<Case> cases = {
      {"no mark", {'h', 0xC3, 0xA9}, "h\xC3\xA9"},
      {"utf-8 mark", {0xEF, 0xBB, 0xBF, 'h', 'i'}, "hi"},
      {"utf-16 le with a pair", {0xFF, 0xFE, 'h', 0, 0x3D, 0xD8, 0x00, 0xDE}, "h\xF0\x9F\x98\x80"},
      {"utf-16 be", {0xFE, 0xFF, 0, 'h', 0x00, 0xE9}, "h\xC3\xA9"},
      {"utf-16 lone surrogate and odd byte", {0xFF, 0xFE, 0x3D, 0xD8, 'a', 0, 'b'}, "\xEF\xBF\xBD" "a\xEF\xBF\xBD"},
      {"empty", {}, ""},
  };
  for (const Case& c : cases) {
    const fs::path path = folder_ / "text";
    ASSERT_TRUE(Files::writeBytes(path, c.bytes));
    EXPECT_EQ(Files::readText(path), c.text) << c.name;
  }
}

TEST_F(FilesTest, MissingFilesGiveNeutralFactsQuietlyAndReadsReportTheFailure) {
  const fs::path missing = folder_ / "missing.txt";
  Log::Capture log;
  EXPECT_FALSE(Files::exists(missing));
  EXPECT_EQ(Files::size(missing), -1);
  EXPECT_FALSE(Files::writeTime(missing).has_value());
  // Removing what is not there succeeds, since the file is gone either way.
  EXPECT_TRUE(Files::remove(missing));
  EXPECT_TRUE(log.entries().empty());

  EXPECT_FALSE(Files::readText(missing).has_value());
  EXPECT_TRUE(log.contains("[Files] read " + missing.string()));
  EXPECT_TRUE(Files::listFiles(missing).empty());
  EXPECT_TRUE(log.contains("[Files] listFiles"));

  // The two calls above logged their failures, which would spoil the check for an empty log below.
  log.clear();
  FileError error;
  EXPECT_FALSE(Files::readBytes(missing, &error).has_value());
  EXPECT_TRUE(error.notFound);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(FilesTest, WritesAppendsAndFacts) {
  const fs::path path = folder_ / "log.txt";
  // Two seconds of slack on either side allow for file times that are coarser than the system
  // clock.
  const auto before = std::chrono::system_clock::now() - std::chrono::seconds(2);
  ASSERT_TRUE(Files::writeText(path, "ab"));
  ASSERT_TRUE(Files::appendText(path, "c"));
  // The zero byte shows that the length counts, not a terminator: 3 + 2 gives a size of 5.
  const std::vector<std::uint8_t> tail = {'\n', 0};
  ASSERT_TRUE(Files::appendBytes(path, tail));
  EXPECT_EQ(Files::readBytes(path), (Files::Bytes{'a', 'b', 'c', '\n', 0}));
  EXPECT_EQ(Files::size(path), 5);
  EXPECT_TRUE(Files::exists(path));
  const auto written = Files::writeTime(path);
  ASSERT_TRUE(written.has_value());
  EXPECT_GT(*written, before);
  EXPECT_LT(*written, std::chrono::system_clock::now() + std::chrono::seconds(2));

  // Writing replaces the whole content, so nothing of the five earlier bytes follows the x.
  ASSERT_TRUE(Files::writeText(path, "x"));
  EXPECT_EQ(Files::readText(path), "x");
}

TEST_F(FilesTest, ListsOnlyFilesDirectlyInTheFolder) {
  ASSERT_TRUE(Files::createFolder(folder_ / "sub" / "deeper"));
  // The folder exists by now; creating it again still counts as success.
  ASSERT_TRUE(Files::createFolder(folder_ / "sub"));
  ASSERT_TRUE(Files::writeText(folder_ / "a.txt", "a"));
  ASSERT_TRUE(Files::writeText(folder_ / "sub" / "b.txt", "b"));
  // Neither the folder sub itself nor the file inside it is listed.
  EXPECT_EQ(Files::listFiles(folder_), std::vector<fs::path>{folder_ / "a.txt"});
}

TEST_F(FilesTest, MoveReplacesTheTargetAndRemoveDeletes) {
  ASSERT_TRUE(Files::writeText(folder_ / "from", "new"));
  ASSERT_TRUE(Files::writeText(folder_ / "to", "old"));
  ASSERT_TRUE(Files::move(folder_ / "from", folder_ / "to"));
  EXPECT_EQ(namesInFolder(), std::vector<std::string>{"to"});
  EXPECT_EQ(Files::readText(folder_ / "to"), "new");
  EXPECT_TRUE(Files::remove(folder_ / "to"));
  EXPECT_TRUE(namesInFolder().empty());
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      // A variable that was not set before is removed again, not left behind as an empty one.
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name has to outlive this object; the string literals used
  // here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(FilesTest, FoldersAndFilesAreCreatedForThisUserOnly) {
  // Gives the permission bits, or -1 if stat fails, so a missing file cannot match an expected
  // mode.
  const auto mode = [](const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
  };
  ASSERT_TRUE(Files::createFolder(folder_ / "data" / "store"));
  // The parent made along the way gets the same mode as the folder asked for.
  EXPECT_EQ(mode(folder_ / "data"), 0700);
  EXPECT_EQ(mode(folder_ / "data" / "store"), 0700);
  // Writing, appending and replacing each create a file here, and each has to give it mode 0600.
  ASSERT_TRUE(Files::writeText(folder_ / "data" / "carom.log", ""));
  ASSERT_TRUE(Files::appendText(folder_ / "data" / "events.jsonl", "{}\n"));
  ASSERT_TRUE(Files::replaceText(folder_ / "data" / "store" / "ledger.json", "{}"));
  for (const char* file : {"carom.log", "events.jsonl", "store/ledger.json"}) EXPECT_EQ(mode(folder_ / "data" / file), 0600) << file;

  ASSERT_TRUE(Files::writeText(folder_ / "data" / "taken", ""));
  // A plain file already has this name, so no folder can be made there.
  EXPECT_FALSE(Files::createFolder(folder_ / "data" / "taken", nullptr));
}

TEST_F(FilesTest, ScratchFilesAKilledReplaceLeftAreRemovedAndNothingElse) {
  ASSERT_TRUE(Files::createFolder(folder_ / "store"));
  ASSERT_TRUE(Files::createFolder(folder_ / "store" / "deeper"));
  // The search covers the given folder and the folders directly in it.
  const fs::path left[] = {folder_ / Files::scratchName(), folder_ / "store" / Files::scratchName()};
  for (const fs::path& file : left) ASSERT_TRUE(Files::writeText(file, "part of a save"));
  // Each of these is spared for its own reason: two names do not have the 8.3 shape, one scratch
  // name lies two folders down, and report12.pdf has the shape but gets another mode below.
  const fs::path kept[] = {folder_ / "rec.dmp", folder_ / "preferences.json", folder_ / "store" / "deeper" / Files::scratchName(),
                           folder_ / "report12.pdf"};
  for (const fs::path& file : kept) ASSERT_TRUE(Files::writeText(file, "mine"));
  // A player's own file of the same shape, made with the usual mode.
  fs::permissions(folder_ / "report12.pdf", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                fs::perms::others_read);
  EXPECT_EQ(Files::removeLeftScratchFiles(folder_), 2);
  for (const fs::path& file : left) EXPECT_FALSE(Files::exists(file)) << file;
  for (const fs::path& file : kept) EXPECT_TRUE(Files::exists(file)) << file;
}

TEST(FilesFolders, DataFolderFollowsXdgThenHomeAndTheOverride) {
  // Fixed so that the expected paths do not depend on who runs the test.
  const ScopedEnv home("HOME", "/home/player");
  {
    const ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg");
    EXPECT_EQ(Files::dataFolder(), fs::path("/srv/xdg/carom"));
  }
  {
    // A relative path is ignored, so the folder under HOME is used as if the variable were not
    // set.
    const ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(Files::dataFolder(), fs::path("/home/player/.local/share/carom"));
    // The override is used exactly as given, with no carom folder added to it; an empty path takes
    // it back.
    Files::setDataFolder("/tmp/elsewhere");
    EXPECT_EQ(Files::dataFolder(), fs::path("/tmp/elsewhere"));
    Files::setDataFolder({});
    EXPECT_EQ(Files::dataFolder(), fs::path("/home/player/.local/share/carom"));
  }
}

TEST(FilesFolders, ContentFolderDefaultsToTheBuildsAssets) {
  EXPECT_EQ(Files::contentFolder(), fs::path(CAROM_ASSETS));
  Files::setContentFolder("/opt/carom/assets");
  EXPECT_EQ(Files::contentFolder(), fs::path("/opt/carom/assets"));
  // Returns to the default, since the setting would otherwise last into later tests of this
  // process.
  Files::setContentFolder({});
}

TEST(FilesFolders, ScratchNamesAreEightAndThreeAlphanumerics) {
  const std::regex pattern("[a-z0-9]{8}\\.[a-z0-9]{3}");
  const std::string first = Files::scratchName();
  // regex_match needs the whole name to fit, so extra characters at either end would fail.
  EXPECT_TRUE(std::regex_match(first, pattern)) << first;
  EXPECT_NE(first, Files::scratchName());
}

}  // namespace
}  // namespace carom
