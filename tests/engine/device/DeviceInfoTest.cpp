/*
 * Tests how hardware facts and the configured store are turned into a quality tier, device kind,
 * store flags and input answers. The facts are replaced through SystemInfo overrides, and the
 * shared DeviceInfo is then dropped so that its answers come from the new facts. Overrides,
 * configuration and shared info are all process-wide, so the fixture undoes them after each test.
 * A test that changes the store must do so before it pins the facts.
 */
#include <gtest/gtest.h>

#include "engine/config/EnvironmentController.h"
#include "engine/device/DeviceInfo.h"
#include "platform/device/SystemInfo.h"

namespace carom {
namespace {

class DeviceInfoTest : public testing::Test {
 protected:
  void TearDown() override {
    SystemInfo::clearOverrides();
    // Writing nullopt removes the store name, so later tests in the process do not inherit it.
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "marketplaceForLinking");
    DeviceInfo::resetSharedDeviceInfo();
  }
  // The shared info is dropped once the overrides are in place, so whatever is read next reflects
  // these facts and not an earlier device.
  void pin(SystemFacts facts) {
    SystemInfo::setOverrides(facts);
    DeviceInfo::resetSharedDeviceInfo();
  }
  static SystemFacts model(const char* name) {
    SystemFacts facts;
    facts.deviceModel = name;
    return facts;
  }
};

TEST_F(DeviceInfoTest, QualityTierFollowsTheChipName) {
  struct Case {
    const char* chip;
    QualityLevel expected;
  };
  // The tier does not simply rise with the model number: Adreno 225 is Medium while 320 is Low. An
  // unrecognised renderer such as llvmpipe counts as High.
  const Case cases[] = {
      {"Adreno (TM) 320", QualityLevel::Low},
      {"Adreno (TM) 330", QualityLevel::High},
      {"Adreno (TM) 225", QualityLevel::Medium},
      {"Adreno (TM) 130", QualityLevel::Low},
      {"Mali-G72", QualityLevel::High},
      {"Mali-400 MP", QualityLevel::Low},
      {"Mali-450 MP", QualityLevel::Medium},
      {"Mali-T830 MP1", QualityLevel::High},
      {"Mali-T760 MP8", QualityLevel::High},
      {"NVIDIA Tegra 2", QualityLevel::Medium},
      {"Vivente GC1000", QualityLevel::Low},
      {"Vivante GC1000", QualityLevel::Low},
      {"Vivante GC7000UL", QualityLevel::Medium},
      {"Vivante GC8000", QualityLevel::High},
      {"PowerVR SGX 540", QualityLevel::Low},
      {"PowerVR VXD 370", QualityLevel::Low},
      {"PowerVR SGX 544MP2", QualityLevel::Medium},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", QualityLevel::High},
  };
  const DeviceInfo info;
  for (const Case& c : cases) EXPECT_EQ(info.getQualityLevel(c.chip), c.expected) << c.chip;

  DeviceInfo weak;
  // The weak flag pulls Mali-T830 down from High to Low but leaves Adreno 330 at High, so it is
  // not a general cap.
  weak.isWeakDevice = true;
  EXPECT_EQ(weak.getQualityLevel("Mali-T830 MP1"), QualityLevel::Low);
  EXPECT_EQ(weak.getQualityLevel("Adreno (TM) 330"), QualityLevel::High);
}

TEST_F(DeviceInfoTest, TabletNeedsSevenInchesAndAKnownDpi) {
  struct Case {
    int width, height;
    float dpi;
    bool tablet;
  };
  // The first screen has a diagonal of about 2203 pixels, or 5.5 inches at 401 dpi. The second has
  // about 2264 pixels, or 9.4 inches at 240 dpi. A dpi of 0 gives no size to judge, so the answer
  // is false.
  for (const Case& c : {Case{1080, 1920, 401, false}, Case{1200, 1920, 240, true}, Case{1200, 1920, 0, false}}) {
    SystemFacts facts;
    facts.screenWidth = c.width;
    facts.screenHeight = c.height;
    facts.dpi = c.dpi;
    pin(facts);
    EXPECT_EQ(DeviceInfo::isTablet(), c.tablet) << c.width << "x" << c.height << " at " << c.dpi;
  }
}

TEST_F(DeviceInfoTest, ModelNamesMarkWeakOldAndTvDevices) {
  SystemFacts facts;
  facts.deviceModel = "Amazon AFTM";
  // This chip rates High by itself, so the Low result below comes from the model name marking the
  // device as weak.
  facts.graphicsDeviceName = "Mali-T830 MP1";
  pin(facts);
  EXPECT_TRUE(DeviceInfo::sharedDeviceInfo().isWeakDevice);
  EXPECT_EQ(DeviceInfo::deviceQuality(), QualityLevel::Low);
  EXPECT_TRUE(DeviceInfo::isTVDevice());
  EXPECT_TRUE(DeviceInfo::isFireTV());

  pin(model("KFOT"));
  EXPECT_TRUE(DeviceInfo::sharedDeviceInfo().isKindle2ndGen);
  EXPECT_FALSE(DeviceInfo::sharedDeviceInfo().isWeakDevice);
  EXPECT_FALSE(DeviceInfo::isTVDevice());

  for (const char* tv : {"Xiaomi Android TV", "Google ADT-1"}) {
    pin(model(tv));
    EXPECT_TRUE(DeviceInfo::isAndroidTV()) << tv;
  }
}

TEST_F(DeviceInfoTest, StoreFlagsComeFromConfiguration) {
  struct Case {
    const char* store;
    bool google, amazon, huawei;
  };
  for (const Case& c : {Case{"google", true, false, false}, Case{"amazon", false, true, false},
                        Case{"huawei", false, false, true}, Case{"steam", false, false, false}}) {
    // The same shared controller takes four stores in turn and the flags must follow each one, so
    // a store remembered from the first round would fail here.
    EnvironmentController::instance().addEnvironmentValueForKey(c.store, "marketplaceForLinking");
    SystemFacts facts;
    // The chip is in the Low tier in every round, which leaves the store as the only thing that
    // can change isLowQualityAndroid. Steam therefore gives false.
    facts.graphicsDeviceName = "Adreno (TM) 320";
    pin(facts);
    const DeviceInfo& info = DeviceInfo::sharedDeviceInfo();
    EXPECT_EQ(info.isGooglePlay, c.google) << c.store;
    EXPECT_EQ(info.isAmazon, c.amazon) << c.store;
    EXPECT_EQ(info.isHuawei, c.huawei) << c.store;
    EXPECT_EQ(DeviceInfo::isLowQualityAndroid(), c.google || c.amazon || c.huawei) << c.store;
  }
}

TEST_F(DeviceInfoTest, InputAnswersFollowTheSystem) {
  SystemFacts facts;
  facts.touchSupported = true;
  // An empty joystick name does not count as a gamepad. Here "Pad" makes the answer true, and
  // below a lone empty name makes it false.
  facts.joystickNames = std::vector<std::string>{"", "Pad"};
  pin(facts);
  EXPECT_TRUE(DeviceInfo::isTouchDevice());
  EXPECT_TRUE(DeviceInfo::gamepadIsPresent());
  facts.touchSupported = false;
  facts.joystickNames = std::vector<std::string>{""};
  pin(facts);
  EXPECT_FALSE(DeviceInfo::isTouchDevice());
  EXPECT_FALSE(DeviceInfo::gamepadIsPresent());
}

}  // namespace
}  // namespace carom
