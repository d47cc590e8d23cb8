/*
 * Plays animation tracks through a SimpleAnimator and checks what they leave on transforms,
 * colours, materials and log. One table-driven test runs a forward play per track kind: it builds
 * a fresh driver, configures the track while the driver is inactive, activates it, steps the game
 * past the end and checks the result. The remaining tests pin down finer rules such as reverse
 * plays, rebasing, time offsets, hiding and stopping early. They either step the game frame by
 * frame or call moveToTime to reach an exact track time. The game, its log, the AnimationHelper
 * and one shared material outlive the objects of a single table row, so rows must not depend on
 * those being fresh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/animation/Gradient.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "tests/support/TestGame.h"
#include "ui/animation/SimpleAnimationActivateMultiple.h"
#include "ui/animation/SimpleAnimationActivator.h"
#include "ui/animation/SimpleAnimationActivatorSwap.h"
#include "ui/animation/SimpleAnimationAdjustPosition.h"
#include "ui/animation/SimpleAnimationBallHopper.h"
#include "ui/animation/SimpleAnimationBoing.h"
#include "ui/animation/SimpleAnimationBunnyMover.h"
#include "ui/animation/SimpleAnimationCanvasGroupAlpha.h"
#include "ui/animation/SimpleAnimationColorLerp.h"
#include "ui/animation/SimpleAnimationFollowBallDeath.h"
#include "ui/animation/SimpleAnimationFollowPosition.h"
#include "ui/animation/SimpleAnimationGateRigidBodyVelocity.h"
#include "ui/animation/SimpleAnimationMaterialColourLerp.h"
#include "ui/animation/SimpleAnimationMaterialFloatLerp.h"
#include "ui/animation/SimpleAnimationMoveToPosition.h"
#include "ui/animation/SimpleAnimationMoveToPositionWithCurveType.h"
#include "ui/animation/SimpleAnimationMoveToPositionXY.h"
#include "ui/animation/SimpleAnimationMissileProjectile.h"
#include "ui/animation/SimpleAnimationMoveToWorldPosition.h"
#include "ui/animation/SimpleAnimationMoveToWorldPositionXY.h"
#include "ui/animation/SimpleAnimationOnOff.h"
#include "ui/animation/SimpleAnimationPauseAnotherAnimator.h"
#include "ui/animation/SimpleAnimationPosition.h"
#include "ui/animation/SimpleAnimationPositionRelative.h"
#include "ui/animation/SimpleAnimationRandomizerMaterialLerp.h"
#include "ui/animation/SimpleAnimationRawImageAdditiveMaterialAlpha.h"
#include "ui/animation/SimpleAnimationRawImageAlpha.h"
#include "ui/animation/SimpleAnimationRotation.h"
#include "ui/animation/SimpleAnimationRotationRelative.h"
#include "ui/animation/SimpleAnimationSVGAlpha.h"
#include "ui/animation/SimpleAnimationSVGAlphaNumeric.h"
#include "ui/animation/SimpleAnimationSVGImageMaterialFloatLerp.h"
#include "ui/animation/SimpleAnimationSVGMaterialDissolve.h"
#include "ui/animation/SimpleAnimationSVGRendererAlpha.h"
#include "ui/animation/SimpleAnimationSVGRendererMaterialAlpha.h"
#include "ui/animation/SimpleAnimationSVGSortOrder.h"
#include "ui/animation/SimpleAnimationSVGSwap.h"
#include "ui/animation/SimpleAnimationSVGUISwap.h"
#include "ui/animation/SimpleAnimationScale.h"
#include "ui/animation/SimpleAnimationScaleCurveType.h"
#include "ui/animation/SimpleAnimationScaleRelative.h"
#include "ui/animation/SimpleAnimationScaleXY.h"
#include "ui/animation/SimpleAnimationScaleXYRelative.h"
#include "ui/animation/SimpleAnimationScrollToCenter.h"
#include "ui/animation/SimpleAnimationSepcialSandWaterfall.h"
#include "ui/animation/SimpleAnimationTextAlpha.h"
#include "ui/animation/SimpleAnimationTimeScale.h"
#include "ui/animation/SimpleAnimationTrailRenderer.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

// Counts the runner's finish, which is sent to its object and parents.
class BunnyWatcher : public Component {
 public:
  // Read directly by the test, which expects exactly 1, so a finish reported twice would fail as
  // well as a missing one.
  int finished = 0;

 protected:
  // The handler is registered under the message's name when the component wakes, so the watcher
  // has to be on the object before the play that sends the message.
  void awake() override { addMessageHandler("bunnyDidFinish", &BunnyWatcher::bunnyDidFinish); }

 private:
  void bunnyDidFinish() { ++finished; }
};

// Builds a straight two-key curve: both keys carry the slope (to - from) / length on either side,
// so no easing creeps in. For example line(1, 0.25) has slope -0.75 and reads 0.625 at time 0.5,
// and line(0, 1, 2) has slope 0.5 and reads 0.25 there. The length is a divisor and must not be
// zero.
AnimationCurve line(float from, float to, float length = 1.0f) {
  return AnimationCurve({{0.0f, from, (to - from) / length, (to - from) / length},
                         {length, to, (to - from) / length, (to - from) / length}});
}

// A driver of one second stepped at 0.25 s, with one track of the kind on a child "Target".
class TweenTracksTest : public ::testing::Test {
 public:
  // A step of 0.25 has an exact binary form, so adding up steps brings no rounding error and the
  // tests can count on exact track times.
  TweenTracksTest() : game(0.25) {
    // Several tests look for messages in the game's log, so the level is opened fully before any
    // track can write one.
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    // The helper sits on its own root object, not below the driver, so it survives when the table
    // test destroys and rebuilds the driver. Curve-type tracks look for it when a play starts and
    // log an error if it is gone.
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
    driverObject = GameObject::create("Tween");
    driver = driverObject->addComponent<SimpleAnimator>();
    // The target is a child of a driver that stays at the origin unrotated and unscaled unless a
    // track changes the driver itself, so local and world positions of the target agree in these
    // tests.
    target = GameObject::create("Target", driverObject->transform());
  }

  // A second object below the driver, made on first use.
  GameObject* other() {
    // The pointer doubles as the "already made" flag. Whoever destroys the driver, and the
    // children with it, must also reset it to null, or the next call would hand out a destroyed
    // object.
    if (other_ == nullptr) other_ = GameObject::create("Other", driverObject->transform());
    return other_;
  }

  static constexpr Rgba kRed{1.0f, 0.0f, 0.0f, 1.0f};

  // Declared first, so it is constructed before the material below and destroyed after it. The
  // fixture's constructor body, which creates the objects, runs only once this member exists.
  TestGame game;
  // One material for the whole test, not one per table row. Rows that use it look at different
  // properties, so a value left by one row does not disturb another; a new row has to keep to
  // that.
  std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>("Shared");
  GameObject* other_ = nullptr;
  // Plain pointers that the fixture never deletes. The table test points them at new objects for
  // each row, so a copy taken in one row is stale in the next.
  GameObject* driverObject = nullptr;
  SimpleAnimator* driver = nullptr;
  GameObject* target = nullptr;
};

// Checks the end state of one forward play for a list of track kinds. A row has a name, a setUp
// that adds and configures the track, and a check that runs after the driver has stopped. To cover
// another kind, add a row; the loop at the end does the rest.
TEST_F(TweenTracksTest, EveryTrackKindShowsItsCurveAtTheEndOfAForwardPlay) {
  struct Case {
    const char* kind;
    // The callbacks capture nothing and get the fixture by reference. They reach it through the
    // base type, which compiles only because the fixture's members are public; protected access
    // would be refused here.
    std::function<void(TweenTracksTest&)> setUp;
    std::function<void(TweenTracksTest&)> check;
  };
  const Case cases[] = {
      {"SimpleAnimationPosition",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationPosition>();
         track->targetTransform = Ref<Transform>(t.target->transform());
         // Only the x curve gets keys. The value is absolute: x ends at 4, not at 1 + 4, while y
         // and z have no curve and keep 2 and 3.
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
         // The start point and movement curve stay at their defaults, so this row also shows that
         // the default movement arrives exactly at the end point.
         track->endPoint = {2.0f, -2.0f, 0.0f};
       },
       [](TweenTracksTest& t) {
         EXPECT_EQ(t.target->transform()->position(), (Vector3{2.0f, -2.0f, 0.0f}));
       }},
      {"SimpleAnimationBoing",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationBoing>();
         track->targetTransform = Ref<Transform>(t.target->transform());
         // The curve ends at 1.5, far above the small scale at which this track hides its target,
         // so the target must still be active afterwards.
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
         // The curve falls to 0 by the end of the play, and 0 means switched off.
         track->activationCurve = line(1.0f, 0.0f);
       },
       [](TweenTracksTest& t) { EXPECT_FALSE(t.target->activeSelf()); }},
      {"SimpleAnimationActivateMultiple",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationActivateMultiple>();
         // The first object starts switched off and the second switched on, so the row shows the
         // track turning one on and leaving the other on.
         t.target->setActive(false);
         track->targetObjects = {t.target, t.other()};
         // The same falling curve leaves the target of the single-object activator off. Here both
         // objects must stay on although the curve ends at 0.
         track->activationCurve = line(1.0f, 0.0f);
       },
       [](TweenTracksTest& t) {
         EXPECT_TRUE(t.target->activeSelf()) << "switched on at the start, never off";
         EXPECT_TRUE(t.other()->activeSelf());
       }},
      {"SimpleAnimationActivatorSwap",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationActivatorSwap>();
         track->targetObject01 = t.target;
         track->targetObject02 = t.other();
         // At a value of 1 the first object is on and the second off, so the pair is checked in
         // opposite states.
         track->activationCurve = line(0.0f, 1.0f);
       },
       [](TweenTracksTest& t) {
         EXPECT_TRUE(t.target->activeSelf());
         EXPECT_FALSE(t.other()->activeSelf());
       }},
      {"SimpleAnimationOnOff",
       [](TweenTracksTest& t) { t.driverObject->addComponent<SimpleAnimationOnOff>()->targetObject = t.target; },
       [](TweenTracksTest& t) { EXPECT_FALSE(t.target->activeSelf()); }},
      {"SimpleAnimationColorLerp",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationColorLerp>();
         track->targetImage = t.target->addComponent<Image>();
         track->color02 = kRed;
         track->lerpCurve = line(0.0f, 2.0f);
       },
       [](TweenTracksTest& t) { EXPECT_EQ(t.target->getComponent<Image>()->color, kRed) << "the factor clamps at 1"; }},
      {"SimpleAnimationRawImageAlpha",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationRawImageAlpha>();
         track->targetImage = t.target->addComponent<RawImage>();
         // Red rather than the default colour, so the check can tell that only alpha was written
         // and the other three channels were kept.
         track->targetImage->color = kRed;
         track->alpha = line(1.0f, 0.25f);
       },
       [](TweenTracksTest& t) { EXPECT_EQ(t.target->getComponent<RawImage>()->color, kRed.withAlpha(0.25f)); }},
      {"SimpleAnimationSVGAlpha",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationSVGAlpha>();
         track->targetImage = t.target->addComponent<Image>();
         track->alpha = line(1.0f, 0.25f);
       },
       [](TweenTracksTest& t) { EXPECT_FLOAT_EQ(t.target->getComponent<Image>()->color.a, 0.25f); }},
      {"SimpleAnimationTextAlpha",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationTextAlpha>();
         track->targetText = t.target->addComponent<Text>();
         track->alpha = line(1.0f, 0.25f);
       },
       [](TweenTracksTest& t) { EXPECT_FLOAT_EQ(t.target->getComponent<Text>()->color.a, 0.25f); }},
      {"SimpleAnimationSVGRendererAlpha",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationSVGRendererAlpha>();
         track->targetRenderer = t.target->addComponent<SpriteRenderer>();
         track->alpha = line(1.0f, 0.25f);
       },
       [](TweenTracksTest& t) { EXPECT_FLOAT_EQ(t.target->getComponent<SpriteRenderer>()->color.a, 0.25f); }},
      {"SimpleAnimationRawImageAdditiveMaterialAlpha",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationRawImageAdditiveMaterialAlpha>();
         track->targetImage = t.target->addComponent<RawImage>();
         // The curve scales the colour from black instead of writing alpha: 0.5 times (1, 0.5, 0)
         // gives (0.5, 0.25, 0), and alpha stays at 1.
         track->colour = Rgba{1.0f, 0.5f, 0.0f, 1.0f};
         track->alpha = line(0.0f, 0.5f);
       },
       [](TweenTracksTest& t) {
         EXPECT_EQ(t.target->getComponent<RawImage>()->color, (Rgba{0.5f, 0.25f, 0.0f, 1.0f})) << "half-way from black";
       }},
      {"SimpleAnimationSVGAlphaNumeric",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationSVGAlphaNumeric>();
         track->targetImage = t.target->addComponent<Image>();
         // This kind takes two plain numbers in place of a curve, and the play must end on the
         // second one.
         track->startAlpha = 1.0f;
         track->endAlpha = 0.25f;
       },
       [](TweenTracksTest& t) { EXPECT_FLOAT_EQ(t.target->getComponent<Image>()->color.a, 0.25f); }},
      {"SimpleAnimationSVGSortOrder",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationSVGSortOrder>();
         track->targetSVGRenderer = t.target->addComponent<SpriteRenderer>();
         // The fraction is cut off rather than rounded: 3.7 gives sorting order 3, where rounding
         // would give 4.
         track->activationCurve = line(0.0f, 3.7f);
       },
       [](TweenTracksTest& t) { EXPECT_EQ(t.target->getComponent<SpriteRenderer>()->sortingOrder, 3); }},
      {"SimpleAnimationTimeScale",
       [](TweenTracksTest& t) { t.driverObject->addComponent<SimpleAnimationTimeScale>()->lerpCurve = line(1.0f, 2.0f); },
       [](TweenTracksTest&) {
         // The time scale is global and would carry over into the rows that follow, so it is put
         // back to 1. EXPECT does not leave the function on failure, so the reset runs even when
         // the check fails.
         EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
         Time::setTimeScale(1.0f);
       }},
      {"SimpleAnimationPauseAnotherAnimator",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationPauseAnotherAnimator>();
         // The second animator sits on the target and no line here starts it. With the curve at 1
         // by the end, it is expected to be playing.
         track->targetAnimator = t.target->addComponent<SimpleAnimator>();
         track->pauseCurve = line(0.0f, 1.0f);
       },
       [](TweenTracksTest& t) { EXPECT_TRUE(t.target->getComponent<SimpleAnimator>()->animationIsPlaying()); }},
      {"SimpleAnimationFollowPosition",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationFollowPosition>();
         // Mind the roles: followTransform is the object that gets moved, and targetTransform is
         // the one whose position it takes.
         track->followTransform = t.target->transform();
         track->targetTransform = t.other()->transform();
         t.other()->transform()->setPosition({3.0f, 4.0f, 0.0f});
       },
       [](TweenTracksTest& t) { EXPECT_EQ(t.target->transform()->position(), (Vector3{3.0f, 4.0f, 0.0f})); }},
      {"SimpleAnimationGateRigidBodyVelocity",
       [](TweenTracksTest& t) { t.driverObject->addComponent<SimpleAnimationGateRigidBodyVelocity>(); },
       [](TweenTracksTest& t) {
         // The row assigns no rigidbody on purpose. What it checks is the logged complaint, which
         // names the object carrying the track.
         EXPECT_TRUE(t.game.log().contains(
             "[SimpleAnimationGateRigidBodyVelocity] unassigned rigidbody on animation for object: Tween"));
       }},
      {"SimpleAnimationPositionRelative",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationPositionRelative>();
         track->targetTransform = t.target->transform();
         // The curve is added to where the object stood at the start: 1 + 10 = 11. The absolute
         // kind in the first row would have ended at 10.
         track->xOffset = line(0.0f, 10.0f);
         t.target->transform()->setLocalPosition({1.0f, 2.0f, 3.0f});
       },
       [](TweenTracksTest& t) {
         EXPECT_EQ(t.target->transform()->localPosition(), (Vector3{11.0f, 2.0f, 3.0f}));
       }},
      {"SimpleAnimationAdjustPosition",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationAdjustPosition>();
         track->targetTransform = t.target->transform();
         // Added to the starting y: 1 + (-2) = -1, with x left at 1.
         track->yOffset = line(0.0f, -2.0f);
         t.target->transform()->setLocalPosition({1.0f, 1.0f, 0.0f});
         // This second track has neither a target nor getMyTransform. It must disable itself and
         // log the reason while the track on the driver plays on normally.
         t.other()->addComponent<SimpleAnimationAdjustPosition>();
       },
       [](TweenTracksTest& t) {
         EXPECT_EQ(t.target->transform()->localPosition(), (Vector3{1.0f, -1.0f, 0.0f}));
         EXPECT_FALSE(t.other()->getComponent<SimpleAnimationAdjustPosition>()->enabled());
         EXPECT_TRUE(t.game.log().contains("[SimpleAnimationAdjustPosition] Both targetTransform and getMyTransform are "
                                           "not set on object named 'Other'. One of these needs to be set."));
       }},
      {"SimpleAnimationRotation",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationRotation>();
         // Without a targetTransform this flag makes the track work on its own object, which is
         // why the check reads the driver's rotation and not the target's.
         track->getMyTransform = true;
         track->zRotation = line(0.0f, 90.0f);
       },
       [](TweenTracksTest& t) { EXPECT_FLOAT_EQ(t.driverObject->transform()->localRotation(), 90.0f); }},
      {"SimpleAnimationRotationRelative",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationRotationRelative>();
         track->targetTransform = t.target->transform();
         track->zRotation = line(0.0f, 90.0f);
         // The starting angle is kept as a base, so the play ends at 10 + 90 = 100 degrees.
         t.target->transform()->setLocalRotation(10.0f);
       },
       [](TweenTracksTest& t) { EXPECT_FLOAT_EQ(t.target->transform()->localRotation(), 100.0f); }},
      {"SimpleAnimationScaleXY",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationScaleXY>();
         track->targetTransform = t.target->transform();
         // Absolute and on x alone: x becomes 2, while y and z keep 3 and 4 because their axes
         // have no curve.
         track->xScale = line(1.0f, 2.0f);
         t.target->transform()->setLocalScale({1.0f, 3.0f, 4.0f});
       },
       [](TweenTracksTest& t) { EXPECT_EQ(t.target->transform()->localScale(), (Vector3{2.0f, 3.0f, 4.0f})); }},
      {"SimpleAnimationScaleXYRelative",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationScaleXYRelative>();
         track->targetTransform = t.target->transform();
         // The relative kind multiplies instead of adding: y goes from 2 to 2 * 3 = 6, and x stays
         // at 2 without a curve.
         track->yScale = line(1.0f, 3.0f);
         t.target->transform()->setLocalScale({2.0f, 2.0f, 1.0f});
       },
       [](TweenTracksTest& t) { EXPECT_EQ(t.target->transform()->localScale(), (Vector3{2.0f, 6.0f, 1.0f})); }},
      {"SimpleAnimationScaleRelative",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationScaleRelative>();
         track->targetTransform = t.target->transform();
         // One factor for all axes, applied to the starting scale, so uneven proportions survive:
         // (2, 4, 2) * 0.5 = (1, 2, 1).
         track->scaleAll = line(1.0f, 0.5f);
         t.target->transform()->setLocalScale({2.0f, 4.0f, 2.0f});
         auto* empty = t.other()->addComponent<SimpleAnimationScaleRelative>();
         empty->getMyTransform = true;
         // The track on Other is not on the driver's own object, so Other is handed to the driver
         // through this list. Having no keys in scaleAll, that track must leave its scale at one
         // and only log.
         t.driver->childAnimations = {t.other()};
       },
       [](TweenTracksTest& t) {
         EXPECT_EQ(t.target->transform()->localScale(), (Vector3{1.0f, 2.0f, 1.0f}));
         EXPECT_EQ(t.other()->transform()->localScale(), Vector3::one());
         EXPECT_TRUE(t.game.log().contains(
             "[SimpleAnimationScaleRelative] Scale All curve on object named 'Other' doesn't have enough keys"));
       }},
      {"SimpleAnimationBallHopper",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationBallHopper>();
         track->targetTransform = t.target->transform();
         // Position and scale are driven by the same track: y rises by 2 while x stays at 1, and
         // the x scale is halved with the y and z scales untouched.
         track->yOffset = line(0.0f, 2.0f);
         track->xScale = line(1.0f, 0.5f);
         t.target->transform()->setLocalPosition({1.0f, 0.0f, 0.0f});
       },
       [](TweenTracksTest& t) {
         EXPECT_EQ(t.target->transform()->localPosition(), (Vector3{1.0f, 2.0f, 0.0f}));
         EXPECT_EQ(t.target->transform()->localScale(), (Vector3{0.5f, 1.0f, 1.0f}));
       }},
      {"SimpleAnimationFollowBallDeath",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationFollowBallDeath>();
         track->targetTransform = t.target->transform();
         // With both ends at 4 the resulting x is known exactly. They go in before SetUpEndPoint
         // is called.
         track->endPointA = track->endPointB = 4.0f;
         track->SetUpEndPoint();
         // The x curve acts as a factor on the end point, 1 * 4 = 4, while the y curve is a plain
         // offset, ending at -3.
         track->xOffset = line(0.0f, 1.0f);
         track->yOffset = line(0.0f, -3.0f);
       },
       [](TweenTracksTest& t) { EXPECT_EQ(t.target->transform()->localPosition(), (Vector3{4.0f, -3.0f, 0.0f})); }},
      {"SimpleAnimationMoveToPosition",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationMoveToPosition>();
         track->targetTransform = t.target->transform();
         // This kind takes transforms, not coordinates, for its two ends. The driver stands at the
         // origin and Other marks the destination.
         track->startPoint = t.driverObject->transform();
         track->endPoint = t.other()->transform();
         t.other()->transform()->setPosition({2.0f, 2.0f, 0.0f});
       },
       [](TweenTracksTest& t) { EXPECT_EQ(t.target->transform()->position(), (Vector3{2.0f, 2.0f, 0.0f})); }},
      {"SimpleAnimationMoveToWorldPositionXY",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationMoveToWorldPositionXY>();
         track->targetTransform = t.target->transform();
         // The z of 9 is there to show it is ignored: the target keeps its own z of 0.
         track->endPoint = {4.0f, 4.0f, 9.0f};
         // The second curve drives y on its own: x reaches the full 4, while y covers half of its
         // way, 0.5 * 4 = 2.
         track->additionalAxisCurve = line(0.0f, 0.5f);
       },
       [](TweenTracksTest& t) { EXPECT_EQ(t.target->transform()->position(), (Vector3{4.0f, 2.0f, 0.0f})); }},
      {"SimpleAnimationMoveToPositionXY",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationMoveToPositionXY>();
         track->targetTransform = t.target->transform();
         track->startPoint = t.driverObject->transform();
         track->endPoint = t.other()->transform();
         // As with the world-position variant, y follows its own curve and gets to 0.5 * 6 = 3
         // while x arrives at 2. The end point's z of 5 is not taken over.
         track->yMovementCurve = line(0.0f, 0.5f);
         t.other()->transform()->setPosition({2.0f, 6.0f, 5.0f});
       },
       [](TweenTracksTest& t) { EXPECT_EQ(t.target->transform()->position(), (Vector3{2.0f, 3.0f, 0.0f})); }},
      {"SimpleAnimationMoveToPositionWithCurveType",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationMoveToPositionWithCurveType>();
         track->targetTransform = t.target->transform();
         // The curve is picked by type rather than given as keys, and this kind needs the
         // AnimationHelper made in the fixture's constructor.
         track->forwardMovementCurve = AnimationCurveType::linear;
         track->startPoint = t.driverObject->transform();
         track->endPoint = t.other()->transform();
         t.other()->transform()->setPosition({2.0f, 0.0f, 0.0f});
       },
       [](TweenTracksTest& t) { EXPECT_EQ(t.target->transform()->position(), (Vector3{2.0f, 0.0f, 0.0f})); }},
      {"SimpleAnimationScaleCurveType",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationScaleCurveType>();
         track->getMyTransform = true;
         track->forwardScaleCurve = AnimationCurveType::linear;
         track->scaleOffset = 2.0f;
       },
       [](TweenTracksTest& t) { EXPECT_EQ(t.driverObject->transform()->localScale(), (Vector3{2.0f, 2.0f, 2.0f})); }},
      {"SimpleAnimationMaterialFloatLerp",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationMaterialFloatLerp>();
         track->theRenderer = t.target->addComponent<SpriteRenderer>();
         // The property name is the caller's choice here; the other material rows rely on the
         // names their tracks use by default.
         track->matVariable = "_Glow";
         track->lerpCurve = line(1.0f, 0.25f);
       },
       [](TweenTracksTest& t) {
         auto* renderer = t.target->getComponent<SpriteRenderer>();
         EXPECT_FLOAT_EQ(renderer->sharedMaterial()->getFloat("_Glow"), 0.25f);
         // Other and its renderer are created only at this point. Had the track written to the
         // material that new renderers start with, the property would show up here.
         EXPECT_FALSE(t.other()->addComponent<SpriteRenderer>()->sharedMaterial()->hasProperty("_Glow"))
             << "written on the renderer's own copy";
       }},
      {"SimpleAnimationMaterialColourLerp",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationMaterialColourLerp>();
         track->theRenderer = t.target->addComponent<SpriteRenderer>();
         track->endColour = kRed;
         track->lerpCurve = line(0.0f, 1.0f);
       },
       [](TweenTracksTest& t) {
         EXPECT_EQ(t.target->getComponent<SpriteRenderer>()->sharedMaterial()->getColor("_Color"), kRed);
       }},
      {"SimpleAnimationSVGImageMaterialFloatLerp",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationSVGImageMaterialFloatLerp>();
         track->theSVGImage = t.target->addComponent<Image>();
         // The image is given its own material before the play, and the check reads the value back
         // through the image.
         track->theSVGImage->material = std::make_shared<Material>();
         track->lerpCurve = line(1.0f, 0.25f);
       },
       [](TweenTracksTest& t) { EXPECT_FLOAT_EQ(t.target->getComponent<Image>()->material->getFloat("_Alpha"), 0.25f); }},
      {"SimpleAnimationRandomizerMaterialLerp",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationRandomizerMaterialLerp>();
         // The gradient has two colour keys, white at 0 and red at 1, and an empty list of alpha
         // keys. No curve is set, so the end of the play gives the colour at 1.
         track->gradient = Gradient({{Rgba::white(), 0.0f}, {kRed, 1.0f}}, {});
         // This kind writes straight to the material it is given, so the check reads the fixture's
         // material and not a copy.
         track->randomizerMaterial = t.sharedMaterial;
       },
       [](TweenTracksTest& t) { EXPECT_EQ(t.sharedMaterial->getColor("_OverlayCol"), kRed); }},
      {"SimpleAnimationSVGMaterialDissolve",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationSVGMaterialDissolve>();
         track->targetRenderer = t.target->addComponent<SpriteRenderer>();
         // The shared material goes on the renderer first, so the check can see whether the track
         // writes to it or to a copy.
         track->targetRenderer->setSharedMaterial(t.sharedMaterial);
         track->materialDissolveCurve = line(1.0f, 0.0f);
       },
       [](TweenTracksTest& t) {
         // The fallback of -1 tells a property that was never written from one that was written as
         // 0, which is the value expected here.
         EXPECT_FLOAT_EQ(t.target->getComponent<SpriteRenderer>()->sharedMaterial()->getFloat("_CutOff", -1.0f), 0.0f);
         EXPECT_FALSE(t.sharedMaterial->hasProperty("_CutOff")) << "a private copy";
       }},
      {"SimpleAnimationSVGRendererMaterialAlpha",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationSVGRendererMaterialAlpha>();
         track->targetRenderer = t.target->addComponent<SpriteRenderer>();
         track->alpha = line(1.0f, 0.25f);
       },
       [](TweenTracksTest& t) {
         EXPECT_FLOAT_EQ(t.target->getComponent<SpriteRenderer>()->sharedMaterial()->getFloat("_Alpha"), 0.25f);
       }},
      {"SimpleAnimationSVGSwap",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationSVGSwap>();
         track->targetRenderer = t.target->addComponent<SpriteRenderer>();
         track->defaultSVGImage = Sprite::fromBitmap("plain.png");
         track->swapSVGImage = Sprite::fromBitmap("swapped.png");
         // The sorting order is swapped only as an option, so the flag and the order are set
         // together.
         track->doSwapSortingOrder = true;
         track->swapSortingOrder = 5;
         track->activationCurve = line(0.0f, 1.0f);
       },
       [](TweenTracksTest& t) {
         auto* renderer = t.target->getComponent<SpriteRenderer>();
         EXPECT_EQ(renderer->sprite.bitmapPath, "swapped.png");
         EXPECT_EQ(renderer->sortingOrder, 5);
         // The play has ended, and going back to the front puts the curve at 0 again. That must
         // undo the swap fully: the default sprite returns and the order goes from 5 back to the 0
         // it had before.
         t.driver->moveToFront();
         EXPECT_EQ(renderer->sprite.bitmapPath, "plain.png");
         EXPECT_EQ(renderer->sortingOrder, 0);
       }},
      {"SimpleAnimationSVGUISwap",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationSVGUISwap>();
         track->targetImage = t.target->addComponent<Image>();
         track->defaultSVGImage = Sprite::fromBitmap("plain.png");
         track->swapSVGImage = Sprite::fromBitmap("swapped.png");
         track->activationCurve = line(0.0f, 1.0f);
       },
       [](TweenTracksTest& t) { EXPECT_EQ(t.target->getComponent<Image>()->sprite.bitmapPath, "swapped.png"); }},
      {"SimpleAnimationTrailRenderer",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationTrailRenderer>();
         track->trailRenderer = t.target->addComponent<TrailRenderer>();
         // The two curves end up in different places: alpha in the material's _Alpha property,
         // width in the renderer's own multiplier.
         track->alphaCurve = line(1.0f, 0.25f);
         track->widthCurve = line(1.0f, 3.0f);
       },
       [](TweenTracksTest& t) {
         auto* trail = t.target->getComponent<TrailRenderer>();
         EXPECT_FLOAT_EQ(trail->widthMultiplier, 3.0f);
         EXPECT_FLOAT_EQ(trail->sharedMaterial()->getFloat("_Alpha"), 0.25f);
       }},
      {"SimpleAnimationSepcialSandWaterfall",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationSepcialSandWaterfall>();
         track->sandBlockRenderer = t.target->addComponent<SpriteRenderer>();
         // The waterfall sits on a mesh renderer on the second object, so this one track writes to
         // two renderers of different types.
         track->sandWaterfallRenderer = t.other()->addComponent<MeshRenderer>();
         // Ends at 0, so the check again passes -1 as the fallback to make sure the property was
         // really written.
         track->blockDissolveCurve = line(1.0f, 0.0f);
         track->sandWaterfallTopCutOff = line(0.0f, 0.75f);
       },
       [](TweenTracksTest& t) {
         EXPECT_FLOAT_EQ(t.target->getComponent<SpriteRenderer>()->sharedMaterial()->getFloat("_CutOff", -1.0f), 0.0f);
         const auto& waterfall = *t.other()->getComponent<MeshRenderer>()->sharedMaterial();
         EXPECT_FLOAT_EQ(waterfall.getFloat("_TopCutoff"), 0.75f);
         EXPECT_FALSE(waterfall.hasProperty("_BaseCutoff")) << "a curve without keys leaves its property alone";
       }},
      {"SimpleAnimationScrollToCenter",
       [](TweenTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationScrollToCenter>();
         track->scrollContainer = t.target->transform();
         GameObject* item = GameObject::create("Item", t.target->transform());
         // The container moves, not the item. The item starts at y = -5 and the centre is at y =
         // 1, so the container has to go up by 1 - (-5) = 6, which puts the item at 6 - 5 = 1.
         item->transform()->setLocalPosition({0.0f, -5.0f, 0.0f});
         track->objectToPutInCenter = item->transform();
         track->centerPoint = t.other()->transform();
         t.other()->transform()->setPosition({0.0f, 1.0f, 0.0f});
       },
       [](TweenTracksTest& t) {
         EXPECT_FLOAT_EQ(t.target->transform()->localPosition().y, 6.0f);
         EXPECT_FLOAT_EQ(t.target->transform()->find("Item")->position().y, 1.0f) << "the item ends at the centre";
       }},
  };
  // The rows run in one test body and share one game, so its log still holds messages from earlier
  // rows. The log checks stay distinct because each expected message starts with the name of its
  // track kind.
  for (const Case& c : cases) {
    // Adds the row's kind to any failure reported below, as the checks themselves do not say which
    // row they belong to.
    SCOPED_TRACE(c.kind);
    TweenTracksTest& t = *this;
    // The first pass discards the objects made by the constructor, later passes those of the
    // previous row. Removing them at once keeps an old driver from being stepped along with the
    // new one.
    destroyImmediate(driverObject);
    driverObject = GameObject::create("Tween");
    driver = driverObject->addComponent<SimpleAnimator>();
    target = GameObject::create("Target", driverObject->transform());
    // The old second object was a child of the destroyed driver, so the pointer is cleared to make
    // other() build a new one.
    other_ = nullptr;
    // Settings go in before the tracks are enabled, as a scene's recipe sets them.
    driverObject->setActive(false);
    c.setUp(t);
    // Activation has to come after setUp, so the tracks wake with their final settings, and before
    // goForward, so they are ready when the play starts.
    driverObject->setActive(true);
    driver->goForward(nullptr);
    // The first step leaves the track at time 0 and the next five add 0.25 s each. That makes 1.25
    // s, past the one-second duration, so the driver must have stopped.
    game.step(6);
    EXPECT_FALSE(driver->animationIsPlaying());
    c.check(t);
  }
}

// Plays a two-second move backwards. Track time runs from 2 down to 0, and the position leaves the
// end point only once track time falls below 1.
TEST_F(TweenTracksTest, AReverseMoveLongerThanASecondHoldsTheEndPointForItsFirstSecond) {
  auto* move = driverObject->addComponent<SimpleAnimationMoveToWorldPosition>();
  move->targetTransform = Ref<Transform>(target->transform());
  move->startPoint = {0.0f, 0.0f, 0.0f};
  move->endPoint = {4.0f, 0.0f, 0.0f};
  // This curve belongs to the forward play. If the reverse used it, track time 0.5 would read 0.25
  // and give x = 1; the check below expects 2, which is what a one-second line gives.
  move->movementCurve = line(0.0f, 1.0f, 2.0f);
  driver->duration = 2.0f;
  driver->goReverse(nullptr);
  game.step(5);  // 1 s into the reverse play: track time 1
  EXPECT_FLOAT_EQ(target->transform()->position().x, 4.0f);
  game.step(2);  // track time 0.5: halfway down the one-second line
  EXPECT_FLOAT_EQ(target->transform()->position().x, 2.0f);
  // Runs past the end on purpose: track time would go below 0, and the position must rest at the
  // start point.
  game.step(4);
  EXPECT_FLOAT_EQ(target->transform()->position().x, 0.0f);

  // Set between plays. The target is parked at 9, off the path between 0 and 4, so a single write
  // by the track, even the jump at the start of the reverse, would show.
  move->playsReverse = false;
  target->transform()->setPosition({9.0f, 0.0f, 0.0f});
  driver->goReverse(nullptr);
  game.step(10);
  EXPECT_FLOAT_EQ(target->transform()->position().x, 9.0f) << "a reverse with its switch off leaves the target";
}

// Calls the track directly without starting the driver, so each position and heading follows from
// a single known time.
TEST_F(TweenTracksTest, AMissileFliesAlongItsCurveEitherWayAndStopsSteeringAtNineTenths) {
  auto* missile = driverObject->addComponent<SimpleAnimationMissileProjectile>();
  // The nose is a root object apart from the target, so moving the target does not move it. Its
  // heading depends only on its own position and the end point.
  GameObject* nose = GameObject::create("Nose");
  missile->targetTransform = Ref<Transform>(target->transform());
  missile->rotateTransfrom = Ref<Transform>(nose->transform());
  missile->startPoint = {0.0f, 0.0f, 0.0f};
  missile->endPoint = {4.0f, 4.0f, 0.0f};
  // Rises to 2 so that values beyond 1 are possible; at time 0.25 it reads 0.5, and 0.5 * 4 gives
  // x = 2.
  missile->movementCurve = line(0.0f, 2.0f);
  missile->moveToTime(0.25f);
  EXPECT_FLOAT_EQ(target->transform()->position().x, 2.0f) << "the curve's value, unclamped";
  // Angles count from straight up, with clockwise negative. From the origin to (4, 4) is 45
  // degrees clockwise, hence -45.
  EXPECT_FLOAT_EQ(nose->transform()->rotation(), -45.0f) << "up toward the end point";
  nose->transform()->setPosition({4.0f, 0.0f, 0.0f});
  missile->moveToTime(0.5f);
  EXPECT_FLOAT_EQ(nose->transform()->rotation(), 0.0f) << "straight up from below the end";
  // From here the end point lies directly to the right, which would be -90 degrees. The heading
  // staying at 0 shows that steering has stopped.
  nose->transform()->setPosition({0.0f, 4.0f, 0.0f});
  missile->moveToTime(0.95f);
  EXPECT_FLOAT_EQ(nose->transform()->rotation(), 0.0f) << "the heading holds from nine tenths on";
  missile->setDirection(false);
  missile->moveToTime(0.1f);
  // At time 0.1 the curve reads 0.2, and 0.2 * 4 = 0.8, so the reversed direction changes neither
  // the curve nor its ends.
  EXPECT_FLOAT_EQ(target->transform()->position().y, 0.8f) << "a reverse play keeps the movement curve";
}

// Moves the driver to chosen times rather than stepping, since 0.95 does not fall on a
// quarter-second step.
TEST_F(TweenTracksTest, ABoingHidesItsTargetWhereTheScaleReachesTheThresholdAndShowsItOnTheNextStart) {
  auto* boing = driverObject->addComponent<SimpleAnimationBoing>();
  boing->targetTransform = Ref<Transform>(target->transform());
  // 1 at 0, 0.05 at 0.95, 0 at 1.
  boing->scaleAllForward =
      AnimationCurve({{0.0f, 1.0f, -1.0f, -1.0f}, {0.95f, 0.05f, -1.0f, -1.0f}, {1.0f, 0.0f, -1.0f, -1.0f}});
  driver->goForward(nullptr);
  // Tries times from 0 to about 0.9, where the scale is still about 0.1 and above the threshold.
  // The bound of 0.94 leaves room for the rounding that repeated adding of 0.1f brings.
  for (float t = 0.0f; t < 0.94f; t += 0.1f) {
    driver->moveToTime(t);
    EXPECT_TRUE(target->activeSelf()) << t;
  }
  driver->moveToTime(0.95f);
  EXPECT_FALSE(target->activeSelf()) << "hidden in the call that reaches 0.05";
  // Starting again returns to scale 1, and the target that the track itself switched off must be
  // visible again without outside help.
  driver->goForward(nullptr);
  EXPECT_TRUE(target->activeSelf());
}

// A curve needs more than one key to count. The lone y key of 7 is ignored, and y is held at what
// the track found on first use.
TEST_F(TweenTracksTest, AnAbsolutePositionTrackWithOneKeyKeepsTheFirstUseValue) {
  auto* track = driverObject->addComponent<SimpleAnimationPosition>();
  track->targetTransform = Ref<Transform>(target->transform());
  track->xOffset = line(0.0f, 1.0f);
  track->yOffset = AnimationCurve({{0.0f, 7.0f, 0.0f, 0.0f}});
  target->transform()->setLocalPosition({0.0f, 2.0f, 0.0f});
  driver->goForward(nullptr);
  // Moves the target after the play has started. The following steps must write y = 2 back,
  // neither leaving it at 5 nor using the key's 7.
  target->transform()->setLocalPosition({0.0f, 5.0f, 0.0f});
  game.step(2);
  EXPECT_FLOAT_EQ(target->transform()->localPosition().y, 2.0f);
}

// Follows one object through four plays in a row. Each expected value builds on where the previous
// play left the object, so the order of the plays matters.
TEST_F(TweenTracksTest, ARelativeMoveRebasesOnEveryStartWhereTheObjectStands) {
  auto* track = driverObject->addComponent<SimpleAnimationPositionRelative>();
  track->targetTransform = target->transform();
  track->xOffset = line(0.0f, 10.0f);
  // Reads the position afresh at each call, as the target keeps moving between the checks.
  const auto x = [&] { return target->transform()->localPosition().x; };
  driver->goForward(nullptr);
  game.step(6);
  EXPECT_FLOAT_EQ(x(), 10.0f);
  driver->goForward(nullptr);
  game.step(6);
  EXPECT_FLOAT_EQ(x(), 10.0f) << "the move to the front puts it back before the base is taken";
  // Unlike goForward, this does not move to the front first. The object stands at 10, that becomes
  // the base, and the curve adds 10 more.
  driver->restartAnimation(true, nullptr);
  game.step(6);
  EXPECT_FLOAT_EQ(x(), 20.0f) << "a restart alone takes the base where the object stands";
  // The reverse first snaps to the end of the last play, 10 + 10 = 20, and takes that as its base.
  // Its first step is still at the end of the curve, so x shows 20 + 10 = 30, and it then runs
  // down to 20.
  driver->goReverse(nullptr);
  game.step();
  EXPECT_FLOAT_EQ(x(), 30.0f) << "the reverse is based at the end point it snapped to";
  game.step(6);
  EXPECT_FLOAT_EQ(x(), 20.0f);
}

// With an offset of 0.2 the linear move starts late: time 0.2 still reads 0, and time 0.7 reads
// 0.5, which is x = 5 on a way of 10.
TEST_F(TweenTracksTest, ACurveTypeMoveHoldsItsFirstValueForTheTimeOffsetOfEveryForwardPlay) {
  auto* track = driverObject->addComponent<SimpleAnimationMoveToPositionWithCurveType>();
  track->targetTransform = target->transform();
  track->forwardMovementCurve = AnimationCurveType::linear;
  track->timeOffset = 0.2f;
  track->startPoint = driverObject->transform();
  GameObject* end = GameObject::create("End");
  end->transform()->setPosition({10.0f, 0.0f, 0.0f});
  track->endPoint = end->transform();
  // Two plays show that the offset does not pile up. If the second play shifted an already shifted
  // curve, time 0.7 would read 0.3 and give x = 3.
  for (int play = 0; play < 2; ++play) {
    SCOPED_TRACE(play);
    driver->goForward(nullptr);
    driver->moveToTime(0.2f);
    EXPECT_FLOAT_EQ(target->transform()->position().x, 0.0f);
    driver->moveToTime(0.7f);
    EXPECT_FLOAT_EQ(target->transform()->position().x, 5.0f) << "shifted once per play, not once per call";
  }
  // The fixture keeps no pointer to the helper, so it is looked up by type. This comes last
  // because no curve-type play after it can find the helper.
  destroyImmediate(findObjectOfType<AnimationHelper>()->gameObject());
  driver->goForward(nullptr);
  EXPECT_TRUE(game.log().contains("[SimpleAnimationMoveToPositionWithCurveType] AnimationHelper.instance is null. "
                                  "What? How? Was called on object named 'Tween'"));
}

// Checks that leaving its span does not end the run early, and that after five seconds the track
// itself stops the driver and reports once.
TEST_F(TweenTracksTest, ABunnyRunsItsFirstFiveSecondsEvenOutsideItsSpanThenStopsItsDriver) {
  auto* bunny = driverObject->addComponent<SimpleAnimationBunnyMover>();
  bunny->targetTransform = target->transform();
  bunny->bunnySVG = target->transform();
  // The span's ends are 1 and -1. The later check for x below -1 therefore means the runner has
  // gone past one of them.
  bunny->setStartItems(1, 1.0f, -1.0f);
  bunny->speedFactor = 10.0f;
  auto* watcher = driverObject->addComponent<BunnyWatcher>();
  // Far longer than the run, so when the driver stops shortly after five seconds it cannot be
  // because its own duration ran out.
  driver->duration = 20.0f;
  driver->goForward(nullptr);
  game.step(20);  // 4.75 s of track time, the span left long ago
  EXPECT_TRUE(driver->animationIsPlaying());
  EXPECT_LT(target->transform()->localPosition().x, -1.0f);
  // Brings the track to 5.25 s, just past the five-second mark, where the driver must have
  // stopped.
  game.step(2);
  EXPECT_FALSE(driver->animationIsPlaying());
  EXPECT_EQ(watcher->finished, 1);
}

}  // namespace
}  // namespace carom
