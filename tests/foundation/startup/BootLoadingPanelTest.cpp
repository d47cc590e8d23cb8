/*
 * Drives a loading panel with posted progress values and checks where its zipper, mask and logos
 * end up. The fixture's build makes the canvas tree, hands the panel its references and steps
 * once, after which the panel has derived its start and end heights from the screen's shape.
 * Progress then reaches it through the notification server, while closing goes through a static
 * call that needs no panel pointer.
 */
#include <gtest/gtest.h>

#include "engine/notifications/NotificationServer.h"
#include "foundation/startup/BootLoadingPanel.h"
#include "platform/animation/AnimationJson.h"
#include "platform/animation/Animator.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "tests/support/TestGame.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

// A loading panel on a 1080 x 1920 reference canvas, with an animated logo.
class BootLoadingPanelTest : public ::testing::Test {
 protected:
  // Has to run first in a test, since the pointers below stay null until then. The screen size is
  // set before the canvas exists. The panel gets its references after addComponent, so the sizes
  // it derives from them can appear no earlier than the closing step.
  void build(int screenWidth, int screenHeight) {
    Screen::setSize(screenWidth, screenHeight);
    GameObject* root = GameObject::create("Canvas");
    root->addComponent<RectTransform>();
    root->addComponent<Canvas>();
    root->addComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    panel = root->addComponent<BootLoadingPanel>();
    top = RectTransform::create("Top", root->transform());
    bottom = RectTransform::create("Bottom", root->transform());
    mask = RectTransform::create("Mask", root->transform());
    mask->sizeDelta = {1080, 100};
    logos = RectTransform::create("Logos", root->transform());
    logos->setAnchoredPosition({10, 20});
    zorvane = RectTransform::create("Zorvane", logos->transform())->transform();
    kuldra = RectTransform::create("Kuldra", logos->transform())->transform();
    logo = zorvane->gameObject()->addComponent<Animator>();
    const auto json = Files::readText(std::filesystem::path(CAROM_ASSETS) / "animation/boot_logo.json");
    ASSERT_TRUE(json);
    logo->setController(AnimationJson::readController(*json));
    panel->zipperTop = Ref<RectTransform>(top);
    panel->zipperBottom = Ref<RectTransform>(bottom);
    panel->zipperMask = Ref<RectTransform>(mask);
    panel->companyLogos = Ref<RectTransform>(logos);
    panel->zorvaneParent = Ref<Transform>(zorvane);
    panel->kuldraParent = Ref<Transform>(kuldra);
    panel->zorvaneTargetRotation = {0, 0, -360};
    panel->kuldraTargetRotation = {0, 0, 90};
    panel->rotationCurve = AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}});
    panel->logoAnimations = {Ref<Animator>(logo)};
    game.step();
  }
  // The panel reacts before the call returns: the clamping test reads positions with no step in
  // between.
  void progress(float value) {
    NotificationServer::instance().postNotification("BootstrapProgressUpdateNotification", value);
  }
  bool logoWumbles() { return logo->getCurrentAnimatorStateInfo(0).isName("WumbleLogoBootAnimation"); }

  TestGame game;
  BootLoadingPanel* panel = nullptr;
  RectTransform *top = nullptr, *bottom = nullptr, *mask = nullptr, *logos = nullptr;
  Transform *zorvane = nullptr, *kuldra = nullptr;
  Animator* logo = nullptr;
};

TEST_F(BootLoadingPanelTest, ZipperAndLogosFollowTheProgress) {
  build(1080, 1920);
  // Screen and reference share a shape: start 540, end -800 - 540, mask 1080 + 500.
  EXPECT_FLOAT_EQ(panel->zipperStartY, 540.0f);
  EXPECT_FLOAT_EQ(panel->zipperEndY, -1340.0f);
  EXPECT_FLOAT_EQ(mask->sizeDelta.y, 1580.0f);
  EXPECT_FLOAT_EQ(top->anchoredPosition().y, 540.0f);
  const float curveAt04 = panel->rotationCurve.evaluate(0.4f);
  // A straight-line curve would give 0.4 here, and the turns below could not show whether the
  // curve was applied at all.
  ASSERT_NE(curveAt04, 0.4f);

  struct Case {
    float progress, zipperY;
    bool logosUnderZipper, wumble;
    float zorvaneTurn, kuldraTurn;
  };
  // The zipper height is 540 - 1880 * progress, so 0.2 gives 540 - 376 = 164 and 0.5 gives -400.
  // The turns fit a curve input of (progress - 0.3) * 2 held between 0 and 1: 0.5 reads the curve
  // at 0.4, 0.7 reads it at 0.8, and 1.0 would give 1.4 and is held at 1.
  const Case cases[] = {
      {0.2f, 164.0f, false, false, 0.0f, 0.0f},
      {0.5f, -400.0f, true, false, -360.0f * curveAt04, 90.0f * curveAt04},
      {0.7f, -776.0f, true, true, -360.0f * panel->rotationCurve.evaluate(0.8f),
       90.0f * panel->rotationCurve.evaluate(0.8f)},
      {1.0f, -1340.0f, true, true, -360.0f, 90.0f},
  };
  // One panel goes through the cases in rising order, so each case starts from the state the one
  // before it left.
  for (const Case& c : cases) {
    progress(c.progress);
    game.step();
    SCOPED_TRACE(c.progress);
    EXPECT_NEAR(top->anchoredPosition().y, c.zipperY, 1e-3);
    EXPECT_NEAR(mask->anchoredPosition().y, c.zipperY, 1e-3);
    EXPECT_NEAR(bottom->anchoredPosition().y, 790.0f - c.zipperY, 1e-3);
    EXPECT_EQ(logos->transform()->parent() == top->transform(), c.logosUnderZipper);
    EXPECT_EQ(logoWumbles(), c.wumble);
    EXPECT_NEAR(zorvane->localRotation(), c.zorvaneTurn, 1e-3);
    EXPECT_NEAR(kuldra->localRotation(), c.kuldraTurn, 1e-3);
  }
}

TEST_F(BootLoadingPanelTest, LogosKeepTheirPlaceWhenMovedUnderTheZipperAndProgressIsClamped) {
  build(1440, 1920);
  // A wider screen: ratio 4/3, so the zipper starts at 720 and the mask is 1440 + 500 high.
  EXPECT_NEAR(panel->zipperStartY, 720.0f, 1e-3);
  EXPECT_NEAR(mask->sizeDelta.y, 1940.0f, 1e-3);
  // Corners in canvas space are compared because an anchored position is relative to the parent,
  // and the parent is what changes here.
  const Vector2 before = logos->canvasCorners()[0];
  progress(0.4f);
  const Vector2 after = logos->canvasCorners()[0];
  EXPECT_NEAR(after.x, before.x, 1e-3);
  EXPECT_NEAR(after.y, before.y, 1e-3);
  // A progress above 1 counts as 1, so the zipper stops at its end height instead of running on
  // past it.
  progress(7.0f);
  EXPECT_NEAR(top->anchoredPosition().y, panel->zipperEndY, 1e-3);
}

TEST_F(BootLoadingPanelTest, ClosingFadesOnceAndKeepsTheScreenInactive) {
  build(1080, 1920);
  auto* fade = panel->gameObject()->addComponent<SimpleAnimator>();
  fade->duration = 0.25f;
  panel->fadeAnimation = Ref<SimpleAnimator>(fade);
  panel->rootUIObjectToDestroy = Ref<GameObject>(panel->gameObject());
  BootLoadingPanel::closeBootUI();
  // Closing only begins the fade, so the object is still active right after the call.
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  game.step(30);
  // The object is switched off and not destroyed, whatever the field's name suggests, so bootUI
  // must still point to it.
  ASSERT_NE(BootLoadingPanel::bootUI.get(), nullptr);
  EXPECT_FALSE(BootLoadingPanel::bootUI->activeSelf());
  EXPECT_TRUE(panel->didCompleteSuccessfully);
}

}  // namespace
}  // namespace carom
