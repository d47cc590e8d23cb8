/*
 * Checks which element a tap reaches while a panel slides. Two full-screen boxes overlap, and the
 * front hit of a raycast counts as the tapped one. The mover is driven directly, without the panel
 * stack.
 */
#include <gtest/gtest.h>

#include "tests/platform/canvas/CanvasFixture.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelMover.h"

namespace carom {
namespace {

// A full-screen panel with a half-second slide over a full-screen element under it.
class PanelMoverTapTest : public CanvasFixture {
 protected:
  PanelMoverTapTest() {
    below = box("Below", 0, 0, 1080, 1920, {0, 0, 1, 1});
    panel = box("Panel", 0, 0, 1080, 1920, {1, 0, 0, 1});
    mover = panel->gameObject()->addComponent<PanelMover>();
    auto* tween = panel->gameObject()->addComponent<SimpleAnimator>();
    tween->duration = 0.5f;
    mover->panelMover = Ref<SimpleAnimator>(tween);
    mover->bootstrap();
  }

  Graphic* tapped() {
    const std::vector<Graphic*> hits = canvas->raycast({54, 96});
    return hits.empty() ? nullptr : hits.front();
  }

  Image* below = nullptr;
  Image* panel = nullptr;
  PanelMover* mover = nullptr;
};

TEST_F(PanelMoverTapTest, APanelSlidingAwayLetsTapsThroughToWhatItUncovers) {
  mover->movePanelIn({});
  ASSERT_TRUE(game.stepUntil([this] { return !mover->panelIsMoving(); }, 120));
  EXPECT_EQ(tapped(), panel);

  mover->movePanelOut({});
  // One frame leaves the slide unfinished, so the tap passes because the panel is leaving, not
  // because it has gone.
  game.step();
  ASSERT_TRUE(mover->panelIsMoving());
  EXPECT_EQ(tapped(), below) << "the leaving panel is still drawn but no longer catches the tap";

  // No frame is stepped after this call: the panel must catch taps from the moment it is told to
  // return.
  mover->movePanelIn({});
  EXPECT_EQ(tapped(), panel) << "a panel coming back catches taps again";
}

}  // namespace
}  // namespace carom
