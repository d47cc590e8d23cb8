#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/canvas/CanvasGroup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "tests/support/TestGame.h"
#include "ui/animation/SimpleAnimationActivator.h"
#include "ui/animation/SimpleAnimationBoing.h"
#include "ui/animation/SimpleAnimationCanvasGroupAlpha.h"
#include "ui/animation/SimpleAnimationMoveToWorldPosition.h"
#include "ui/animation/SimpleAnimationPosition.h"
#include "ui/animation/SimpleAnimationScale.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

AnimationCurve line(float from, float to, float length = 1.0f) {
  return AnimationCurve({{0.0f, from, (to - from) / length, (to - from) / length},
                         {length, to, (to - from) / length, (to - from) / length}});
}

// A driver of one second stepped at 0.25 s, with one track of the kind on a child "Target".
class TweenTracksTest : public ::testing::Test {
 public:
  TweenTracksTest() : game(0.25) {
    driverObject = GameObject::create("Tween");
    driver = driverObject->addComponent<SimpleAnimator>();
    target = GameObject::create("Target", driverObject->transform());
  }

  TestGame game;
  GameObject* driverObject = nullptr;
  SimpleAnimator* driver = nullptr;
  GameObject* target = nullptr;
};

TEST_F(TweenTracksTest, EveryTrackKindShowsItsCurveAtTheEndOfAForwardPlay) {
  struct Case {
    const char* kind;
    std::function<void(TweenTracksTest&)> setUp;
    std::function<void(TweenTracksTest&)> check;
  };
  const Case cases[] = {
      {"SimpleAnimationPosition",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationPosition>();
         track->targetTransform = Ref<Transform>(t.target->transform());
         track->xOffset = line(0.0f, 4.0f);
         t.target->transform()->setLocalPosition({1.0f, 2.0f, 3.0f});
       },
       [](TweenTracksTest& t) {
         EXPECT_EQ(t.target->transform()->localPosition(), (Vector3{4.0f, 2.0f, 3.0f})) << "y and z kept";
       }},
      {"SimpleAnimationMoveToWorldPosition",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationMoveToWorldPosition>();
         track->targetTransform = Ref<Transform>(t.target->transform());
         track->endPoint = {2.0f, -2.0f, 0.0f};
       },
       [](TweenTracksTest& t) {
         EXPECT_EQ(t.target->transform()->position(), (Vector3{2.0f, -2.0f, 0.0f}));
       }},
      {"SimpleAnimationBoing",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationBoing>();
         track->targetTransform = Ref<Transform>(t.target->transform());
         track->scaleAllForward = line(0.0f, 1.5f);
       },
       [](TweenTracksTest& t) {
         EXPECT_FLOAT_EQ(t.target->transform()->localScale().x, 1.5f);
         EXPECT_TRUE(t.target->activeSelf());
       }},
      {"SimpleAnimationScale",
       [](TweenTracksTest& t) { t.driverObject->addComponent<SimpleAnimationScale>()->scaleAll = line(1.0f, 3.0f); },
       [](TweenTracksTest& t) { EXPECT_FLOAT_EQ(t.driverObject->transform()->localScale().y, 3.0f); }},
      {"SimpleAnimationCanvasGroupAlpha",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationCanvasGroupAlpha>();
         track->canvasGroup = Ref<CanvasGroup>(t.target->addComponent<CanvasGroup>());
         track->alpha = line(1.0f, 0.25f);
       },
       [](TweenTracksTest& t) { EXPECT_FLOAT_EQ(t.target->getComponent<CanvasGroup>()->alpha, 0.25f); }},
      {"SimpleAnimationActivator",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationActivator>();
         track->targetObject = Ref<GameObject>(t.target);
         track->activationCurve = line(1.0f, 0.0f);
       },
       [](TweenTracksTest& t) { EXPECT_FALSE(t.target->activeSelf()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TweenTracksTest& t = *this;
    destroyImmediate(driverObject);
    driverObject = GameObject::create("Tween");
    driver = driverObject->addComponent<SimpleAnimator>();
    target = GameObject::create("Target", driverObject->transform());
    c.setUp(t);
    driver->goForward(nullptr);
    game.step(6);
    EXPECT_FALSE(driver->animationIsPlaying());
    c.check(t);
  }
}

TEST_F(TweenTracksTest, AReverseMoveLongerThanASecondHoldsTheEndPointForItsFirstSecond) {
  auto* move = driverObject->addComponent<SimpleAnimationMoveToWorldPosition>();
  move->targetTransform = Ref<Transform>(target->transform());
  move->startPoint = {0.0f, 0.0f, 0.0f};
  move->endPoint = {4.0f, 0.0f, 0.0f};
  move->movementCurve = line(0.0f, 1.0f, 2.0f);
  driver->duration = 2.0f;
  driver->goReverse(nullptr);
  game.step(5);  // 1 s into the reverse play: track time 1
  EXPECT_FLOAT_EQ(target->transform()->position().x, 4.0f);
  game.step(2);  // track time 0.5: halfway down the one-second line
  EXPECT_FLOAT_EQ(target->transform()->position().x, 2.0f);
  game.step(4);
  EXPECT_FLOAT_EQ(target->transform()->position().x, 0.0f);

  move->playsReverse = false;
  target->transform()->setPosition({9.0f, 0.0f, 0.0f});
  driver->goReverse(nullptr);
  game.step(10);
  EXPECT_FLOAT_EQ(target->transform()->position().x, 9.0f) << "a reverse with its switch off leaves the target";
}

TEST_F(TweenTracksTest, ABoingHidesItsTargetWhereTheScaleReachesTheThresholdAndShowsItOnTheNextStart) {
  auto* boing = driverObject->addComponent<SimpleAnimationBoing>();
  boing->targetTransform = Ref<Transform>(target->transform());
  // 1 at 0, 0.05 at 0.95, 0 at 1.
  boing->scaleAllForward =
      AnimationCurve({{0.0f, 1.0f, -1.0f, -1.0f}, {0.95f, 0.05f, -1.0f, -1.0f}, {1.0f, 0.0f, -1.0f, -1.0f}});
  driver->goForward(nullptr);
  for (float t = 0.0f; t < 0.94f; t += 0.1f) {
    driver->moveToTime(t);
    EXPECT_TRUE(target->activeSelf()) << t;
  }
  driver->moveToTime(0.95f);
  EXPECT_FALSE(target->activeSelf()) << "hidden in the call that reaches 0.05";
  driver->goForward(nullptr);
  EXPECT_TRUE(target->activeSelf());
}

TEST_F(TweenTracksTest, AnAbsolutePositionTrackWithOneKeyKeepsTheFirstUseValue) {
  auto* track = driverObject->addComponent<SimpleAnimationPosition>();
  track->targetTransform = Ref<Transform>(target->transform());
  track->xOffset = line(0.0f, 1.0f);
  track->yOffset = AnimationCurve({{0.0f, 7.0f, 0.0f, 0.0f}});
  target->transform()->setLocalPosition({0.0f, 2.0f, 0.0f});
  driver->goForward(nullptr);
  target->transform()->setLocalPosition({0.0f, 5.0f, 0.0f});
  game.step(2);
  EXPECT_FLOAT_EQ(target->transform()->localPosition().y, 2.0f);
}

}  // namespace
}  // namespace carom
