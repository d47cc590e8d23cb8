/*
 * Drives the aiming input by hand and checks what reaches the launcher. Tests call the begin, drag
 * and end methods directly for touches, or change the fake device and step the game for stick and
 * remote. Settings go through the environment store and are picked up when input is enabled, so a
 * test sets its keys first, enables second and drags last. Results are read from the launcher's
 * destination angle, where 0 is straight up and left is positive, and from whether it is waiting
 * for balls.
 */
#include <gtest/gtest.h>

#include "playfield/aim/AimAngles.h"
#include "playfield/aim/DragInput.h"
#include "playfield/aim/ForwardDragControl.h"
#include "playfield/aim/ReverseDragControl.h"
#include "tests/playfield/balls/BallField.h"

namespace carom::test {
namespace {

// A controller or TV remote whose state the test sets.
class FakeDevice : public AimDeviceInput {
 public:
  bool lastInputIsTouchOrMouse() const override { return touch; }
  bool activeDeviceIsTvRemote() const override { return remote; }
  float navigateX() const override { return x; }
  bool slowAimingHeld() const override { return slow; }
  RemoteTouchPhase remoteTouchPhase() const override { return phase; }
  Vector2 remoteTouchPosition() const override { return position; }
  // Touch is the default because most tests feed drags in directly; the stick and remote tests
  // switch it off.
  bool touch = true;
  bool remote = false;
  bool slow = false;
  float x = 0.0f;
  RemoteTouchPhase phase = RemoteTouchPhase::none;
  Vector2 position;
};

// Screen and world coincide (no camera); the launcher stands at (0, -10).
class DragInputTest : public BallField {
 protected:
  DragInputTest() {
    // An aim up to 79 + 5 = 84 degrees is accepted and held at 79, and one beyond that is refused.
    setEnv("max aiming arrow angle", "79");
    setEnv("max aiming buffer angle", "5");
    setEnv("low frequency drag value", "1");
    // The key store outlives a test: every test starts from the pull-back style.
    setEnv("default to forward aiming style", "false");
    GameObject* object = GameObject::create("aim");
    input = object->addComponent<DragInput>();
    input->forwardControl = object->addComponent<ForwardDragControl>();
    input->reverseControl = object->addComponent<ReverseDragControl>();
    // The component reads the fixture's own device, so a changed field counts from the next step
    // on.
    input->deviceInput = &device;
    launcher->resetLevel(1);
  }
  // Call this before enabling input, because a drag on input that is already enabled keeps the old
  // style.
  void useForward() { setEnv("default to forward aiming style", "true"); }

  DragInput* input = nullptr;
  FakeDevice device;
};

TEST(AimAngles, TheAngleFormulasAreTakenLiterally) {
  struct Case {
    Vector2 from, to;
    float expected;
  };
  // The angle is that of the vector from the first point to the second, counted from the x axis.
  // From (0, 1) to (-1, -1) the vector is (-1, -2), which gives -116.565.
  for (const Case& c : {Case{{0, 1}, {-1, -1}, -26.565f - 90.0f}, Case{{0, 1}, {0, -5}, -90.0f},
                        Case{{0, -1}, {0, -10}, -90.0f}, Case{{0, 0}, {-1, 0}, 180.0f}, Case{{0, 0}, {1, 1}, 45.0f}}) {
    EXPECT_NEAR(angleBetweenVector2(c.from, c.to), c.expected, 0.01f) << c.to.x << ", " << c.to.y;
  }
  // The turn takes the short way across the seam: -170 is the same as 190, and halfway from 170
  // lies 180. Plain interpolation would give 0.
  EXPECT_NEAR(lerpAngle(170.0f, -170.0f, 0.5f), 180.0f, 1e-4f);
}

TEST_F(DragInputTest, VetoesAndTheTutorialLockKeepTheInputStateAsItIs) {
  bool veto = true;
  DragInput::addStopDragEnableFunction(this, [&veto] { return veto; });
  DragInput::tryEnableDragInput(true);
  EXPECT_FALSE(DragInput::isActiveAndWaitingForDragInput());
  EXPECT_EQ(director.gameButtonsIn, 0) << "a vetoed enable changes nothing";
  veto = false;
  DragInput::tryEnableDragInput(true);
  EXPECT_TRUE(DragInput::isActiveAndWaitingForDragInput());
  EXPECT_EQ(director.gameButtonsIn, 1);

  // While the override is false a request to disable is ignored as well, so the input stays as it
  // was until the override is lifted.
  DragInput::overrideDragInputForTutorial(false);
  DragInput::tryEnableDragInput(false);
  EXPECT_TRUE(DragInput::isActiveAndWaitingForDragInput());
  DragInput::overrideDragInputForTutorial(true);
  DragInput::tryEnableDragInput(false);
  EXPECT_FALSE(DragInput::isActiveAndWaitingForDragInput());
  // The registered function refers to a local variable and has to go before that variable does.
  DragInput::removeStopDragEnableFunction(this);
}

TEST_F(DragInputTest, EnablingReadsTheShippedLimitsAndSmoothing) {
  // The fixture has already stored 1, so 0.5 can only arrive if the value is read on enabling.
  setEnv("low frequency drag value", "0.5");
  DragInput::tryEnableDragInput(true);
  EXPECT_FLOAT_EQ(input->reverseControl->lowFrequencyDragValue, 0.5f);
  EXPECT_FLOAT_EQ(launcher->maxAngle, 79.0f);
  EXPECT_FLOAT_EQ(launcher->bufferAngle, 5.0f);
}

TEST_F(DragInputTest, AReversePullShorterThanTheMinimumThrowsNothing) {
  int ended = 0;
  NotificationServer::instance().addObserver(launcher->gameObject(), "PlayerDragDidEnd",
                                             NotificationServer::SimpleAction([&] { ++ended; }));
  DragInput::tryEnableDragInput(true);
  input->beginDragAtPosition({0.0f, 0.0f}, false, 0.0f);
  // The pull is 0.01 short of the one unit that the last drag of this test reaches, and only that
  // last one throws.
  input->dragAtPosition({0.0f, -0.99f}, false);
  input->dragDidEnd(false);
  EXPECT_FALSE(launcher->waitingForBalls());

  // The count is taken afresh so that the check covers the tap alone and not the short pull before
  // it.
  const int endedBefore = ended;
  input->beginDragAtPosition({0.0f, 0.0f}, false, 0.0f);
  input->dragDidEnd(false);
  EXPECT_FALSE(launcher->waitingForBalls()) << "a tap throws nothing";
  EXPECT_EQ(ended, endedBefore + 1) << "but counts as a finished drag";

  input->beginDragAtPosition({0.0f, 0.0f}, false, 0.0f);
  input->dragAtPosition({0.0f, -1.0f}, false);
  input->dragDidEnd(false);
  EXPECT_TRUE(launcher->waitingForBalls());
  // The aim points against the pull, so pulling straight down throws straight up.
  EXPECT_FLOAT_EQ(launcher->destinationLaunchAngle(), 0.0f);
}

TEST_F(DragInputTest, ForwardAimFollowsTheTouchAndReleasesBelowOnlyWithinTheGraceTime) {
  useForward();
  setEnv("time past max angle to still throw", "0.2");
  DragInput::tryEnableDragInput(true);
  // Seen from the launcher at (0, -10) this touch lies 5 to the left and 5 up.
  input->beginDragAtPosition({-5.0f, -5.0f}, false, 0.0f);
  EXPECT_GT(launcher->destinationLaunchAngle(), 0.0f) << "up and left aims left";
  input->dragAtPosition({5.0f, -5.0f}, false);
  const float accepted = launcher->destinationLaunchAngle();
  EXPECT_LT(accepted, 0.0f);
  input->dragAtPosition({5.0f, -12.0f}, false);
  EXPECT_TRUE(input->dragEnded()) << "below the launcher the aim is refused";
  // Three steps are 0.05 seconds, well inside the grace time of 0.2.
  test.step(3);
  input->dragDidEnd(false);
  EXPECT_TRUE(launcher->waitingForBalls()) << "released within the grace time";
  // The refused point leaves no trace: the ball flies at the last angle that was accepted.
  EXPECT_FLOAT_EQ(launcher->destinationLaunchAngle(), accepted);
}

TEST_F(DragInputTest, AReleaseLongAfterTheRefusalThrowsNothing) {
  useForward();
  DragInput::tryEnableDragInput(true);
  input->beginDragAtPosition({0.0f, 0.0f}, false, 0.0f);
  input->dragAtPosition({0.0f, -12.0f}, false);
  // Thirty steps are half a second, which is past the grace time.
  test.step(30);
  input->dragDidEnd(false);
  EXPECT_FALSE(launcher->waitingForBalls());
}

TEST_F(DragInputTest, ATapBelowTheLauncherThrowsStraightUp) {
  useForward();
  DragInput::tryEnableDragInput(true);
  // Starting from 30 shows that the tap itself sets the aim to 0, instead of leaving an old angle
  // in place.
  launcher->setArrowLaunchAngle(30.0f);
  input->beginDragAtPosition({3.0f, -12.0f}, false, 0.0f);
  input->dragDidEnd(false);
  EXPECT_TRUE(launcher->waitingForBalls());
  EXPECT_FLOAT_EQ(launcher->destinationLaunchAngle(), 0.0f);
}

TEST_F(DragInputTest, AChangedAimingStyleTakesEffectAtTheNextEnable) {
  DragInput::tryEnableDragInput(true);
  useForward();
  launcher->setArrowLaunchAngle(0.0f);
  // The same touch tells the styles apart: as a pull it only marks the start and leaves the aim at
  // 0, while forward aiming turns toward it at once.
  input->beginDragAtPosition({-5.0f, -5.0f}, false, 0.0f);
  EXPECT_FLOAT_EQ(launcher->destinationLaunchAngle(), 0.0f) << "still the pull-back style";
  input->dragDidEnd(false);

  // The style is read on enabling, so the input has to go off and on again.
  DragInput::tryEnableDragInput(false);
  DragInput::tryEnableDragInput(true);
  input->beginDragAtPosition({-5.0f, -5.0f}, false, 0.0f);
  EXPECT_GT(launcher->destinationLaunchAngle(), 0.0f) << "now aims toward the finger";
  input->dragDidEnd(false);
  launcher->pullBackAllBallsImmediately();
}

TEST_F(DragInputTest, TheStickTurnsTheAimAtEightyDegreesASecond) {
  DragInput::tryEnableDragInput(true);
  device.touch = false;
  struct Case {
    float x;
    bool slow;
    float degreesPerSecond;
  };
  // Pushing right lowers the angle. Half a second at full push gives -80 * 0.5 = -40 degrees, or
  // -4 with slow aiming held, and a push of 0.04 is too small to count.
  for (const Case& c :
       {Case{1.0f, false, -80.0f}, Case{1.0f, true, -8.0f}, Case{0.04f, false, 0.0f}, Case{-1.0f, false, 80.0f}}) {
    launcher->setArrowLaunchAngle(0.0f);
    test.step();
    const float before = launcher->destinationLaunchAngle();
    device.x = c.x;
    device.slow = c.slow;
    test.step(30);
    // The stick is centred before the next case starts, so its idle step turns nothing.
    device.x = 0.0f;
    EXPECT_NEAR(launcher->destinationLaunchAngle() - before, c.degreesPerSecond * 0.5f, 0.05f) << c.x << c.slow;
    input->dragDidEnd(true);
  }
}

TEST_F(DragInputTest, SmallRemoteSwipesAddUpUntilTheyPassTheThreshold) {
  DragInput::tryEnableDragInput(true);
  device.touch = false;
  device.remote = true;
  device.phase = RemoteTouchPhase::began;
  device.position = {100.0f, 0.0f};
  test.step();
  const float start = launcher->destinationLaunchAngle();
  device.phase = RemoteTouchPhase::moved;
  // Ten units to the left are too few to turn the aim, but they are kept. With the next five the
  // sum is 15, which passes the threshold and turns the aim 0.6 degrees to the left.
  device.position = {90.0f, 0.0f};
  test.step();
  EXPECT_FLOAT_EQ(launcher->destinationLaunchAngle(), start);
  device.position = {85.0f, 0.0f};
  test.step();
  EXPECT_NEAR(launcher->destinationLaunchAngle() - start, 0.6f, 1e-4f);
}

TEST_F(DragInputTest, TheAimingLoopPlaysWhileTheFingerIsDownAndFadesOutWhileTheAimRests) {
  useForward();
  for (const auto& [bounceVision, key] : {std::pair{false, "EVENT_Aiming_Normal"}, {true, "EVENT_Aiming_BounceVision"}}) {
    director.bounceVision = bounceVision;
    DragInput::tryEnableDragInput(true);
    input->beginDragAtPosition({0.0f, 0.0f}, false, 0.0f);
    EXPECT_TRUE(loops.isLooping(key)) << key;
    if (!bounceVision) {
      // The finger stays on one point for half a second, so the aim does not move and the loop
      // fades.
      test.step(30);
      EXPECT_FLOAT_EQ(loops.volume(key), 0.0f) << "faded out over half a second";
    }
    input->dragDidEnd(false);
    EXPECT_FALSE(loops.isLooping(key)) << key;
    // A ball thrown by the release is called back, so the next round enables input on an idle
    // launcher.
    launcher->pullBackAllBallsImmediately();
  }
}

}  // namespace
}  // namespace carom::test
