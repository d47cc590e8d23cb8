#include "platform/device/SystemInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/files/Files.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

class SystemInfoTest : public testing::Test {
 protected:
  void SetUp() override { folder_ = fs::temp_directory_path() / ("carom-system-" + Files::scratchName()); }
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
  EXPECT_EQ(Files::readText(folder_ / "a" / "device-id"), first + "\n");

  Files::setDataFolder(folder_ / "b");
  EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), first);

  // Back in the first folder the kept id is read again, as after a restart.
  Files::setDataFolder(folder_ / "a");
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first);

  ASSERT_TRUE(Files::createFolder(folder_ / "c"));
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
  SystemInfo::setOverrides(tablet);
  EXPECT_EQ(SystemInfo::screenWidth(), 1536);
  EXPECT_EQ(SystemInfo::screenHeight(), 2048);
  EXPECT_EQ(SystemInfo::dpi(), 264.0f);
  EXPECT_TRUE(SystemInfo::touchSupported());
  EXPECT_EQ(SystemInfo::joystickNames().size(), 1u);
  EXPECT_EQ(SystemInfo::deviceModel(), "iPad");

  SystemInfo::clearOverrides();
  EXPECT_EQ(SystemInfo::screenHeight(), 1280);
  SystemInfo::setSurfaceSize(SystemInfo::kHeadlessWidth, SystemInfo::kHeadlessHeight);
}

TEST_F(SystemInfoTest, LanguageIsTheFirstPreferredLocalesCode) {
  struct Case {
    const char* lang;
    const char* language;
  };
  const char* keep = std::getenv("LANG");
  const std::string kept = keep ? keep : "";
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  unsetenv("LANGUAGE");
  for (const Case& c : {Case{"de_DE.UTF-8", "de"}, Case{"zh_CN", "zh"}, Case{"pt_BR.UTF-8@latin", "pt"},
                        Case{"C", "en"}, Case{"POSIX", "en"}}) {
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(SystemInfo::systemLanguage(), c.language) << c.lang;
  }
  if (keep) {
    setenv("LANG", kept.c_str(), 1);
  } else {
    unsetenv("LANG");
  }
}

}  // namespace
}  // namespace carom
