/*
 * Steps the interface's small animations through a simulated clock and checks their state at
 * chosen moments. The cases cover boing scaling, a looping pulse, a flip book of models, a
 * scrolling texture and a parabolic flight. Each builds its own objects, starts the animation and
 * advances the fixture's game by fixed steps. Expected values follow from the number of steps
 * multiplied by the step length, so changing that length means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/device/DeviceInfo.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RawImage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/support/TestGame.h"
#include "ui/movers/BoingPopper.h"
#include "ui/movers/ModelSwapAnimation.h"
#include "ui/movers/ParabolicMover.h"
#include "ui/movers/Pulsate.h"
#include "ui/movers/RawImageUVAnimator.h"

namespace carom {
namespace {

class MoversTest : public ::testing::Test {
 protected:
  // A step is a sixteenth of a second, which binary floating point holds exactly, so step counts
  // add up to times without drift.
  MoversTest() : game(0.0625) {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  }
  void TearDown() override {
    // Device info and log level are shared by the whole process. The pulse case lowers the
    // quality, which would leak into later tests without this reset.
    DeviceInfo::resetSharedDeviceInfo();
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }
  TestGame game;
};

TEST_F(MoversTest, ASecondBoingOnOneTransformIsRefusedUntilTheFirstCompletes) {
  Transform* item = GameObject::create("Coin")->transform();
  int completions = 0;
  EXPECT_TRUE(BoingPopper::boingShrink(item, 1.2f, 0.3f, [&] { ++completions; }));
  EXPECT_FALSE(BoingPopper::boingPop(item, 1.2f, 0.3f));
  EXPECT_FALSE(BoingPopper::boingGrow(item, 1.2f, 0.3f));
  // Ten steps make 0.625 s, enough for the shrink started with 0.3 to finish and free the
  // transform for another boing.
  game.step(10);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(item->localScale().x, BoingPopper::kVanishedScale);  // the shrink ran on
  // The shrink left the item almost invisible, and a pop returns to the scale it started from, so
  // the scale is restored first.
  item->setLocalScale(Vector3::one());
  EXPECT_TRUE(BoingPopper::boingPop(item, 1.5f, 0.2f));
  game.step(8);
  EXPECT_FLOAT_EQ(item->localScale().x, 1.0f);
  EXPECT_FALSE(BoingPopper::isPopping(item));
}

TEST_F(MoversTest, GrowJumpsSmallOvershootsAndSettlesAtItsScale) {
  Transform* item = GameObject::create("Badge")->transform();
  item->setLocalScale({2.0f, 2.0f, 1.0f});
  ASSERT_TRUE(BoingPopper::boingGrow(item, 1.2f, 0.3f));
  float peak = 0.0f;
  float low = 2.0f;
  for (int i = 0; i < 10; ++i) {
    // The low point is read before the step, so it catches the drop that boingGrow makes within
    // the call itself.
    low = std::min(low, item->localScale().x);
    game.step();
    peak = std::max(peak, item->localScale().x);
  }
  EXPECT_LT(low, 1.0f);  // grows from 0.15
  // The peak is the item's own scale times the overshoot: 2.0 * 1.2 = 2.4.
  EXPECT_NEAR(peak, 2.4f, 0.01f);
  EXPECT_FLOAT_EQ(item->localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(item->localScale().z, 1.0f);
}

TEST_F(MoversTest, PulsateLoopsOnItsCurveStopsAtScaleOneAndSwitchesOffOnLowQuality) {
  GameObject* holder = GameObject::create("Star");
  // Starting at two shows that stopping sets the scale to one and doesn't bring back the original.
  holder->transform()->setLocalScale({2.0f, 2.0f, 2.0f});
  Pulsate* pulse = holder->addComponent<Pulsate>();
  pulse->scaleMagnitude = AnimationCurve({Keyframe{0, 1, 0, 0}, Keyframe{0.8f, 3, 0, 0}});
  pulse->isLooping = true;
  pulse->speed = 2.0f;
  game.step(7);  // 0.4375 s at twice the speed: wrapped round the 0.8 s curve
  // 7 * 0.0625 = 0.4375 s, doubled by the speed to 0.875, less one 0.8 s round leaves 0.075.
  EXPECT_NEAR(pulse->lerpValue, 0.075f, 1e-5f);
  pulse->stopAnimation();
  EXPECT_EQ(holder->transform()->localScale(), Vector3::one());

  pulse->startAnimation();
  DeviceInfo::sharedDeviceInfo().quality = QualityLevel::Low;
  game.step();
  EXPECT_FALSE(pulse->enabled());
  EXPECT_EQ(holder->transform()->localScale(), Vector3::one());
}

struct FlipBook {
  explicit FlipBook(float fps, bool loops) {
    GameObject* holder = GameObject::create("Flame");
    // The holder stays inactive while it is filled, so that the book wakes with its frames, rate
    // and playOnAwake already set.
    holder->setActive(false);
    for (int i = 0; i < 3; ++i) frames.push_back(GameObject::create("Frame", holder->transform()));
    book = holder->addComponent<ModelSwapAnimation>();
    for (GameObject* frame : frames) book->modelsToSwap.emplace_back(frame);
    book->fps = fps;
    book->loops = loops;
    book->playOnAwake = true;
    holder->setActive(true);
  }
  // Returns the index of the one active frame, or -1 when none is active, and fails the test if
  // two are active together.
  int shown() const {
    int index = -1;
    for (int i = 0; i < 3; ++i) {
      if (frames[static_cast<std::size_t>(i)]->activeSelf()) {
        EXPECT_EQ(index, -1) << "two frames at once";
        index = i;
      }
    }
    return index;
  }
  std::vector<GameObject*> frames;
  ModelSwapAnimation* book = nullptr;
};

TEST_F(MoversTest, NonLoopingFlipBookShowsEachFrameForOneTickThenNone) {
  FlipBook f(8.0f, false);
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    seen.push_back(f.shown());
    // At 8 frames a second each picture lasts 0.125 s, which is two steps. Sampling comes before
    // stepping, so the first sample is the frame shown on waking.
    game.step(2);  // one frame of the book
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, -1, -1, -1, -1, -1}));
}

TEST_F(MoversTest, FlipBookWithoutARateShowsItsFirstFrameAndWaits) {
  FlipBook f(0.0f, true);
  game.step(10);
  EXPECT_EQ(f.shown(), 0);
  EXPECT_TRUE(game.log().contains("[ModelSwapAnimation] Flame has no frame rate"));
  f.book->stepFrame();  // stepping by hand still works
  EXPECT_EQ(f.shown(), 1);
}

TEST_F(MoversTest, UVScrollMovesOneRepeatPerSecondAndStaysWithinOne) {
  GameObject* holder = GameObject::create("Water");
  RawImage* image = holder->addComponent<RawImage>();
  RawImageUVAnimator* scroll = holder->addComponent<RawImageUVAnimator>();
  for (int i = 0; i < 24; ++i) {
    game.step();
    // The bound is checked at every step, because an offset that overshot and came back would pass
    // the final check.
    EXPECT_LE(std::fabs(scroll->uvOffset.y), 1.0f);
  }
  EXPECT_NEAR(scroll->uvOffset.y, 0.5f, 1e-4f);  // 1.5 repeats, wrapped
  EXPECT_FLOAT_EQ(image->uvRect.height, 3.0f);
}

TEST_F(MoversTest, ParabolicResetStopsTheFlightWhereItIsAndHidesThePicture) {
  GameObject* holder = GameObject::create("Coin");
  Image* image = holder->addComponent<Image>();
  ParabolicMover* mover = holder->addComponent<ParabolicMover>();
  mover->yMovement = AnimationCurve::linear();
  // Alpha is a constant 1 along the whole curve, so the 0 found at the end must come from reset().
  mover->alphaMovement = AnimationCurve({Keyframe{0, 1, 0, 0}, Keyframe{1, 1, 0, 0}});
  mover->delayMax = 0.0f;
  mover->startMovement();
  game.step(12);
  const Vector3 midFlight = holder->transform()->localPosition();
  EXPECT_GT(midFlight.y, 0.0f);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  mover->reset();
  // More steps follow the reset to show that the flight has ended and not merely paused for a
  // frame.
  game.step(10);
  EXPECT_EQ(holder->transform()->localPosition(), midFlight);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

}  // namespace
}  // namespace carom
