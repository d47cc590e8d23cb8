/*
 * Checks the facts reported about the device: a persistent id, the screen and input values, and
 * the language taken from the environment. The id lives in a file of the data folder, so switching
 * folders stands for another installation or a restart. Screen values come from an override if
 * there is one, then from the surface size, which starts at the headless defaults. These settings
 * and the environment belong to the whole process, so each change has to be undone for the tests
 * that follow.
 */
#include "platform/device/SystemInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/Files.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

class SystemInfoTest : public testing::Test {
 protected:
  void SetUp() override { folder_ = fs::temp_directory_path() / ("carom-system-" + Files::scratchName()); }
  // Clears the overrides but not the surface size, which a test that sets it has to put back
  // itself.
  void TearDown() override {
    Files::setDataFolder({});
    SystemInfo::clearOverrides();
    fs::remove_all(folder_);
  }

  fs::path folder_;
};

TEST_F(SystemInfoTest, DeviceIdIsMadeOncePerDataFolderAndKept) {
  Files::setDataFolder(folder_ / "a");
  const std::string first = SystemInfo::deviceUniqueIdentifier();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first);
  // The file holds the id and a line end; the returned id comes without it.
  EXPECT_EQ(Files::readText(folder_ / "a" / "device-id"), first + "\n");

  Files::setDataFolder(folder_ / "b");
  EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), first);

  // Back in the first folder the kept id is read again, as after a restart.
  Files::setDataFolder(folder_ / "a");
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first);

  ASSERT_TRUE(Files::createFolder(folder_ / "c"));
  // Content that is no valid id is neither returned nor left in place: a new id is made and
  // written over it.
  ASSERT_TRUE(Files::writeText(folder_ / "c" / "device-id", "not an id"));
  Files::setDataFolder(folder_ / "c");
  const std::string replaced = SystemInfo::deviceUniqueIdentifier();
  EXPECT_EQ(replaced.size(), 32u);
  EXPECT_EQ(Files::readText(folder_ / "c" / "device-id"), replaced + "\n");
}

TEST_F(SystemInfoTest, HeadlessAnswersUntilTheSurfaceOrAnOverrideSays) {
  EXPECT_EQ(SystemInfo::screenWidth(), SystemInfo::kHeadlessWidth);
  EXPECT_EQ(SystemInfo::screenHeight(), SystemInfo::kHeadlessHeight);
  EXPECT_EQ(SystemInfo::dpi(), SystemInfo::kDefaultDpi);
  EXPECT_FALSE(SystemInfo::touchSupported());
  EXPECT_TRUE(SystemInfo::joystickNames().empty());
  EXPECT_TRUE(SystemInfo::operatingSystem().starts_with("Linux "));
  EXPECT_FALSE(SystemInfo::deviceModel().empty());

  SystemInfo::setSurfaceSize(720, 1280);
  EXPECT_EQ(SystemInfo::screenWidth(), 720);

  SystemFacts tablet;
  tablet.screenWidth = 1536;
  tablet.screenHeight = 2048;
  tablet.dpi = 264.0f;
  tablet.touchSupported = true;
  tablet.joystickNames = std::vector<std::string>{"Xbox 360 Controller"};
  tablet.deviceModel = "iPad";
  // Overrides win over the surface: the width goes from 720 to 1536.
  SystemInfo::setOverrides(tablet);
  EXPECT_EQ(SystemInfo::screenWidth(), 1536);
  EXPECT_EQ(SystemInfo::screenHeight(), 2048);
  EXPECT_EQ(SystemInfo::dpi(), 264.0f);
  EXPECT_TRUE(SystemInfo::touchSupported());
  EXPECT_EQ(SystemInfo::joystickNames().size(), 1u);
  EXPECT_EQ(SystemInfo::deviceModel(), "iPad");

  SystemInfo::clearOverrides();
  // 1280 is the surface height again, not the headless one, so the overrides had only covered it.
  EXPECT_EQ(SystemInfo::screenHeight(), 1280);
  SystemInfo::setSurfaceSize(SystemInfo::kHeadlessWidth, SystemInfo::kHeadlessHeight);
}

TEST_F(SystemInfoTest, LanguageFollowsTheMessagesLocaleAsTheCLibraryChoosesIt) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
  };
  // LC_ALL goes before LC_MESSAGES, and that before LANG. An empty value counts as unset, so ""
  // with ko_KR gives ko, whereas "C" counts as set and gives en despite the German LANG. The
  // language is the part before the underscore.
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, nullptr, "zh_CN", "zh"},
      {nullptr, nullptr, "pt_BR.UTF-8@latin", "pt"},
      {nullptr, nullptr, "C", "en"},
      {nullptr, nullptr, "POSIX", "en"},
      {"ar_EG.UTF-8", nullptr, "en_US.UTF-8", "ar"},
      {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "ja"},
      {"fr_FR.UTF-8", "ja_JP.UTF-8", "en_US.UTF-8", "fr"},
      {"", "ko_KR.UTF-8", "en_US.UTF-8", "ko"},
      {"C", nullptr, "de_DE.UTF-8", "en"},
  };
  // nullopt marks a variable that was not set, which differs from one set to an empty string.
  std::vector<std::pair<const char*, std::optional<std::string>>> kept;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
    const char* value = std::getenv(name);
    kept.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  const auto put = [](const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  };
  // A list set on the machine running the test could otherwise answer for the "C" and "POSIX"
  // rows.
  unsetenv("LANGUAGE");
  for (const Case& c : cases) {
    put("LC_ALL", c.lcAll);
    put("LC_MESSAGES", c.lcMessages);
    put("LANG", c.lang);
    EXPECT_EQ(SystemInfo::systemLanguage(), c.language) << c.lcAll << " " << c.lcMessages << " " << c.lang;
  }
  // GNU's list comes after the locale.
  put("LC_ALL", nullptr);
  put("LC_MESSAGES", nullptr);
  put("LANG", "C");
  // The first entry of the list decides: es_ES gives es.
  put("LANGUAGE", "es_ES:de");
  EXPECT_EQ(SystemInfo::systemLanguage(), "es");
  for (const auto& [name, value] : kept) put(name, value ? value->c_str() : nullptr);
}

}  // namespace
}  // namespace carom
