/*
 * Slides the bottom bar's holder away and back through GameScreens instead of calling the bar
 * directly, and compares the holder's anchored height at rest, during the visit and after it.
 */
#include <gtest/gtest.h>

#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "screens/hud/BottomBar.h"
#include "screens/hud/HudScreens.h"
#include "screens/hud/HudTemplate.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom::testing {
namespace {

using HudDocVisitTest = ScreensTest;

TEST_F(HudDocVisitTest, TheBottomBarsHolderSlidesBelowTheScreenForAVisitAndBackAfter) {
  HudTemplate::build(root->transform());
  HudScreens hud;
  SlotHandle hudSlot = GameScreens::install(hud);
  game.step();
  const auto* holder = BottomBar::bar()->holderAnimator->gameObject()->getComponent<RectTransform>();
  ASSERT_NE(holder, nullptr);
  // The resting height is read before the first slide, because the return has to land on exactly
  // this value, not merely near it.
  const float shown = holder->anchoredPosition().y;

  GameScreens::current().slideBottomBarHolder(true);
  settle(1.0);
  EXPECT_LT(holder->anchoredPosition().y, shown - 100.0f);
  GameScreens::current().slideBottomBarHolder(false);
  settle(1.0);
  EXPECT_FLOAT_EQ(holder->anchoredPosition().y, shown);
  hudSlot.reset();
}

}  // namespace
}  // namespace carom::testing
