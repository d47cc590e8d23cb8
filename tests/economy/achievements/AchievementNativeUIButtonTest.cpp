/*
 * Takes the button that opens the platform's own achievements screen through both sign-in states,
 * with a fake platform that counts what is asked of it. The panel comes from its registered
 * template, so the button and icon are wired as the template wires them. The same button is
 * checked first signed out, then after a disable and enable with the player signed in.
 */
#include <gtest/gtest.h>

#include "economy/achievements/AchievementNativeUIButton.h"
#include "economy/achievements/AchievementPanelTemplate.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/core/Objects.h"
#include "tests/economy/achievements/AchievementsFixture.h"

namespace carom::testing {
namespace {

// Counts the sign-ins and screens asked of the platform.
class CountingPlatform : public AchievementPlatform {
 public:
  SlotHandle slot{install(*this)};
  bool userIsAuthenticated() override { return signedIn; }
  void authenticate(Done done) override {
    ++signIns;
    // Refuses at once and leaves signedIn false, so only the test itself changes the sign-in
    // state.
    if (done) done(false);
  }
  void showAchievementsUI() override { ++screens; }
  bool signedIn = false;
  int signIns = 0;
  int screens = 0;
};

TEST_F(AchievementsTest, ThePlatformsAchievementsButtonWorksOnlyForASignedInPlayerAndOtherwiseSignsIn) {
  CountingPlatform platform;
  AchievementPanelTemplate::registerTemplate();
  GameObject* panel = instantiate(AchievementPanelTemplate::kPanelName);
  ASSERT_NE(panel, nullptr);
  auto* native = panel->getComponentInChildren<AchievementNativeUIButton>(true);
  ASSERT_NE(native, nullptr);
  Button* button = native->TheButton.get();
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(native->ButtonIcon->color, button->colors.disabledColor);
  native->OnButtonClick();
  EXPECT_EQ(platform.signIns, 1);
  EXPECT_EQ(platform.screens, 0);

  platform.signedIn = true;
  // Setting signedIn does not reach the button; switching its object off and on makes it read the
  // state again.
  native->gameObject()->setActive(false);
  native->gameObject()->setActive(true);
  EXPECT_TRUE(button->interactable) << "it refreshes whenever it is enabled";
  EXPECT_EQ(native->ButtonIcon->color, button->colors.normalColor);
  native->OnButtonClick();
  EXPECT_EQ(platform.screens, 1);
  EXPECT_EQ(platform.signIns, 1);
}

}  // namespace
}  // namespace carom::testing
