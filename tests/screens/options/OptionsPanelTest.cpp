/*
 * Checks which buttons the options menu offers, how it spaces them, and what the no-ads,
 * power-saving and restore buttons do. The menu works its list out at each showing, so the tests
 * change a setting, close the menu and show it again to see the effect. Store answers take time;
 * those tests step the game until the expected state appears, with a limit on the wait.
 */
#include "engine/device/DeviceInfo.h"
#include "platform/app/Application.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/render/ScreenSettings.h"
#include "screens/options/OptionsPanel.h"
#include "screens/options/PowerSavingButton.h"
#include "tests/screens/options/OptionsFixture.h"

namespace carom::testing {
namespace {

class OptionsPanel_ : public OptionsTest {
 protected:
  static constexpr const char* kList = "OptionsMenu/Card/Buttons/";
  OptionsPanel* panel() const { return element("OptionsMenu")->getComponent<OptionsPanel>(); }
  int visibleButtons() const {
    // Counts the buttons by their own active flag, the number that the spacing is then expected to
    // follow.
    int count = 0;
    for (Transform* child : element("OptionsMenu/Card/Buttons")->transform()->children())
      count += child->gameObject()->activeSelf() ? 1 : 0;
    return count;
  }
  float spacing() const { return element("OptionsMenu/Card/Buttons")->getComponent<VerticalLayoutGroup>()->spacing; }
};

TEST_F(OptionsPanel_, TheListSpacingFollowsHowManyButtonsShow) {
  // The cases fit a gap of 15 for each button short of seven: five buttons give 2 x 15 = 30, and
  // eight give -15, which makes them overlap slightly instead of outgrowing the card.
  for (const auto& [buttons, gap] : {std::pair{5, 30.0f}, {7, 0.0f}, {8, -15.0f}, {3, 60.0f}})
    EXPECT_FLOAT_EQ(OptionsPanel::spacingFor(buttons), gap) << buttons << " buttons";

  bootEconomy();
  configure("enable aiming style changing", "true");
  configure("enable no ads iap", "true");
  configure("report a bug url", "https://127.0.0.1/report");
  show("OptionsMenu");
  const int many = visibleButtons();
  EXPECT_FLOAT_EQ(spacing(), OptionsPanel::spacingFor(many));
  EXPECT_TRUE(shows(std::string(kList) + "controlButton"));
  EXPECT_TRUE(shows(std::string(kList) + "reportBugButton"));
  EXPECT_FALSE(shows(std::string(kList) + "videoOptionsButton"));
  EXPECT_FALSE(shows(std::string(kList) + "privacyButton")) << "no address to open";
  EXPECT_FALSE(shows(std::string(kList) + "achievementsButton")) << "no such panel in this interface";
  EXPECT_TRUE(shows(std::string(kList) + "credits"));

  MenuController::popUI();
  test.step(8);
  configure("enable aiming style changing", "false");
  // This address is not a web address, so the report button goes as if none were set. Together
  // with the aiming setting, that takes two buttons off the list.
  configure("report a bug url", "javascript:alert(1)");
  show("OptionsMenu");
  EXPECT_EQ(visibleButtons(), many - 2);
  EXPECT_FLOAT_EQ(spacing(), OptionsPanel::spacingFor(many - 2)) << "worked out again at every showing";
}

TEST_F(OptionsPanel_, TheNoAdsButtonReturnsAfterAFailedPurchaseAndGoesOnceTheItemIsOwned) {
  bootEconomy();
  ASSERT_TRUE(startStore());
  configure("enable no ads iap", "true");
  show("OptionsMenu");
  const std::string noAds = std::string(kList) + "noAdsButton";
  ASSERT_TRUE(shows(noAds));
  EXPECT_EQ(text(noAds), "No Ads\n$3.99");
  const float before = spacing();

  // With these arguments the local store fails the purchase, which brings the button back and
  // leaves the item locked.
  LocalPurchaseService::shared().setFailures(false, true);
  press(noAds);
  EXPECT_FALSE(shows(noAds)) << "hidden while the store answers";
  // One button fewer widens the gap by one slot's worth, so the list is laid out again as soon as
  // the button hides, not only at the next showing.
  EXPECT_FLOAT_EQ(spacing(), before + OptionsPanel::kSpacingPerSlot);
  ASSERT_TRUE(test.stepUntil([&] { return shows(noAds); }, 20)) << "a failure shows it again";
  EXPECT_FLOAT_EQ(spacing(), before);
  EXPECT_FALSE(economy->durableItemIsUnlocked("wumble_no_ads"));

  LocalPurchaseService::shared().setFailures(false, false);
  test.step(8);
  // Returns to the main view, so that the second attempt starts from a freshly shown menu whatever
  // the failed one left open.
  menu->clearToMain();
  test.step(8);
  show("OptionsMenu");
  press(noAds);
  ASSERT_TRUE(test.stepUntil([&] { return economy->durableItemIsUnlocked("wumble_no_ads"); }, 20));
  // After a success the button stays away, both in the menu still open and in the one shown again
  // below.
  EXPECT_FALSE(shows(noAds));
  menu->clearToMain();
  test.step(8);
  show("OptionsMenu");
  EXPECT_FALSE(shows(noAds)) << "owned";
}

TEST_F(OptionsPanel_, PowerSavingFollowsTheDeviceUntilThePlayerChooses) {
  struct Case {
    QualityLevel quality;
    int frameRate;
    int vSyncCount;
  };
  // Low and medium devices save power by default, with 30 frames a second and a sync count of 2,
  // while a high one runs at 60 with a count of 1.
  for (const Case& c : {Case{QualityLevel::Low, 30, 2}, Case{QualityLevel::Medium, 30, 2}, Case{QualityLevel::High, 60, 1}}) {
    DeviceInfo::sharedDeviceInfo().quality = c.quality;
    PowerSavingButton::applyPowerSavingSetting();
    EXPECT_EQ(Application::targetFrameRate(), c.frameRate) << static_cast<int>(c.quality);
    EXPECT_EQ(ScreenSettings::vSyncCount(), c.vSyncCount);
  }
  // Applying the default stores nothing, so the setting goes on following the device until the
  // player toggles it.
  EXPECT_FALSE(GameStateController::playerKeyExists("ps"));
  PowerSavingButton::togglePowerSaving();
  EXPECT_EQ(GameStateController::playerStringForKey("ps", ""), "yes");
  EXPECT_EQ(Application::targetFrameRate(), 30);
  // A low device would save power by default. Toggling the stored "yes" to "no" must still give 60
  // frames, which shows that the stored choice is read before the device.
  DeviceInfo::sharedDeviceInfo().quality = QualityLevel::Low;
  PowerSavingButton::togglePowerSaving();
  EXPECT_EQ(GameStateController::playerStringForKey("ps", ""), "no") << "the choice outweighs the device";
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_EQ(ScreenSettings::vSyncCount(), 1);

  show("OptionsMenu");
  const std::string button = "OptionsMenu/Card/powerSavingButton";
  EXPECT_FALSE(shows(button + "/On"));
  press(button);
  EXPECT_TRUE(shows(button + "/On"));
  EXPECT_FALSE(shows(button + "/Off"));
  EXPECT_TRUE(PowerSavingButton::powerSavingIsOn());
  // The press above left power saving on. These values are shared by the whole process, so they
  // are put back for the tests that follow.
  DeviceInfo::resetSharedDeviceInfo();
  Application::setTargetFrameRate(60);
  ScreenSettings::setVSyncCount(1);
}

TEST_F(OptionsPanel_, RestoreAnswersWithItsPopupATenthOfASecondLater) {
  bootEconomy();
  ASSERT_TRUE(startStore());
  show("OptionsMenu");
  const bool googlePlay = EnvironmentController::instance().marketplace() == EnvironmentMarketplace::GooglePlay;
  EXPECT_EQ(shows(std::string(kList) + "restoreButton"), !googlePlay) << "the catalogue has a durable item";
  // Called directly rather than through the button, which is hidden on Google Play, so the rest of
  // the test runs for either marketplace.
  panel()->restoreButtonWasPressed();
  ASSERT_TRUE(test.stepUntil([&] { return test.log().contains("RESTORE COMPLETE IN OPTIONS"); }, 40));
  // The restore may end either way. The log tells which, and that decides the popup to wait for.
  const bool restored = test.log().contains("RESTORE COMPLETE IN OPTIONS True");
  EXPECT_TRUE(test.stepUntil([&] { return top() == (restored ? "RestoreCompletePanel" : "PurchaseError"); }, 8));
}

}  // namespace
}  // namespace carom::testing
