/*
 * Checks the video options: stepping through the choices, holding them back until Apply, and
 * loading the stored ones again. The panel shows a pending choice that differs from the live
 * screen settings, so the test compares the shown text, the live settings and the stored
 * preferences separately.
 */
#include "platform/device/Preferences.h"
#include "platform/render/RenderSystem.h"
#include "screens/options/OptionsVideoPanel.h"
#include "tests/screens/options/OptionsFixture.h"

namespace carom::testing {
namespace {

TEST(OptionsVideoPanelSteps, WrapAtBothEnds) {
  // Going left from 0 of 4 lands on 3, and going right from 3 lands on 0. A list of one stays at
  // 0, and an empty list gives 0 as well instead of dividing by its count.
  for (const auto& [index, step, count, to] :
       {std::tuple{0, -1, 4, 3}, {3, 1, 4, 0}, {1, 1, 4, 2}, {0, 1, 1, 0}, {0, -1, 0, 0}})
    EXPECT_EQ(OptionsVideoPanel::wrapped(index, step, count), to) << index << " by " << step << " of " << count;
}

class OptionsVideo : public OptionsTest {};

TEST_F(OptionsVideo, NothingChangesUntilApplyWhichStoresTheChoice) {
  // The surface has to exist before the menu is shown, because the resolution text is expected to
  // match its size.
  test.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 540, .height = 960});
  ScreenSettings::setAntiAliasing(0);
  ScreenSettings::setVSyncCount(1);
  show("OptionsVideoMenu");
  const std::string card = "OptionsVideoMenu/Card/";
  EXPECT_EQ(text(card + "ResolutionValue"), "540x960");
  EXPECT_EQ(text(card + "AntiAliasingValue"), "0x");
  press(card + "AntiAliasingValueLeft");
  EXPECT_EQ(text(card + "AntiAliasingValue"), "8x") << "left of the first is the last";
  press(card + "VSyncToggle");
  EXPECT_FALSE(shows(card + "VSyncToggle/Marker"));
  // The marker is already gone, yet the live sync count is still 1 and nothing is stored: the
  // choice is only pending.
  EXPECT_EQ(ScreenSettings::vSyncCount(), 1);
  EXPECT_FALSE(Preferences::device().hasKey(OptionsVideoPanel::kAntiAliasingKey));

  press(card + "Apply");
  EXPECT_EQ(Preferences::device().getInt(OptionsVideoPanel::kAntiAliasingKey, -1), 8);
  EXPECT_EQ(Preferences::device().getInt(OptionsVideoPanel::kVSyncKey, -1), 0);
  EXPECT_EQ(Preferences::device().getInt(OptionsVideoPanel::kWidthKey, -1), 540);
  EXPECT_EQ(Preferences::device().getInt(OptionsVideoPanel::kFullscreenKey, -1), 0);
  EXPECT_EQ(ScreenSettings::vSyncCount(), 0);
  EXPECT_EQ(ScreenSettings::antiAliasing(), 8);

  // Writes different values straight into the preferences, so that what is applied next can only
  // have come from there and not from the panel.
  Preferences::device().setInt(OptionsVideoPanel::kWidthKey, 720);
  Preferences::device().setInt(OptionsVideoPanel::kHeightKey, 1280);
  Preferences::device().setInt(OptionsVideoPanel::kVSyncKey, 1);
  OptionsVideoPanel::LoadAndApplyGraphicsSettings();
  EXPECT_EQ(ScreenSettings::currentResolution(), (ScreenSettings::Resolution{720, 1280}));
  EXPECT_EQ(ScreenSettings::vSyncCount(), 1);
  // Anti-aliasing is shared state that the test raised to 8, so it goes back to 0.
  ScreenSettings::setAntiAliasing(0);
}

}  // namespace
}  // namespace carom::testing
