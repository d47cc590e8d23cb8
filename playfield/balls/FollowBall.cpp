/*
 * Moves and dresses a waiting ball from its per-frame update, which steps the hop on the scalar,
 * then the sideways wander, then the glide to a tracked point. Hop and wander can run together
 * because they write different transforms, while a running glide sets the ball's whole local
 * position and so overrides the wander. The death tumble and the firework flight run as timed
 * callbacks that carry the generation they began in; resetHopAnimation raises it, which makes the
 * older ones do nothing.
 */
#include "playfield/balls/FollowBall.h"

#include <algorithm>
#include <cmath>

#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/balls/BallPatternLooks.h"
#include "playfield/balls/BallSounds.h"
#include "playfield/balls/Physics2DBall.h"
#include "ui/panels/MenuController.h"

namespace carom {

namespace {
constexpr float kDegrees = 57.29578f;
constexpr const char* kIdleLoop = "EVENT_Ball_Ground_Idle";
constexpr const char* kPrepLoop = "EVENT_Ball_Ground_PrepThrow";
constexpr const char* kSuccessPanels[] = {"GameSuccessPanel", "DailySeededSuccessPanel", "ThreeStageEventProgress",
                                          "ThreeStageEventSuccess"};

bool aSuccessPanelIsShowing() {
  if (findObjectOfType<MenuController>() == nullptr) return false;
  return std::any_of(std::begin(kSuccessPanels), std::end(kSuccessPanels),
                     [](const char* panel) { return MenuController::panelIsShowing(panel); });
}

// fmod's answer: a frame moves a hop on by less than a cycle, and taking one cycle off is exact.
float wrapHopTime(float time, float duration) {
  if (time >= 0.0f && time < duration) return time;
  if (time >= duration && time < 2.0f * duration) return time - duration;
  return std::fmod(time, duration);
}

}  // namespace

// Takes the ball's world position first, then replaces only the local height, so x and z come from
// the ball and y from the caller. ballType has to be set before showIdle and resetHopAnimation,
// which pick graphics and hop by it.
void FollowBall::resetToBall(const Physics2DBall& ballToMimic, float localYPos) {
  if (scalar) {
    scalar->setLocalScale({1.0f, 1.0f, 1.0f});
    scalar->setLocalPosition({});
  }
  ballType = ballToMimic.ballType();
  showIdle();
  transform()->setPosition(ballToMimic.transform()->position());
  Vector3 local = transform()->localPosition();
  local.y = localYPos;
  transform()->setLocalPosition(local);
  isPreppedForThrow_ = false;
  resetHopAnimation();
}

void FollowBall::wander(bool doWander) {
  wandering_ = doWander;
  wanderSpeed_ = doWander ? kWanderSpeed : 0.0f;
  wanderPhase_ = 0.0f;
}

void FollowBall::savePosition() { savedPosition_ = transform()->position(); }

// Restores x only; height and depth stay as they are now.
void FollowBall::returnToSavedPosition() {
  Vector3 at = transform()->position();
  at.x = savedPosition_.x;
  transform()->setPosition(at);
}

FollowBall::Move::Move(Transform& trackingPosition)
    : target_(&trackingPosition), start_(Time::time()), startFrame_(Time::frameCount()) {
  curve_.assign(AnimationHelper::sharedCurve(AnimationCurveType::easeInEaseOut));
}

// readT_ starts as NaN, which equals nothing, so the first read evaluates the curve. Balls sharing
// the move ask with the same t within a frame and get the stored value.
float FollowBall::Move::easedAt(double t) {
  if (t != readT_) {
    readT_ = t;
    eased_ = curve_.evaluate(static_cast<float>(t));
  }
  return eased_;
}

void FollowBall::getTo(Transform& trackingPosition, Vector3 offset) {
  getTo(std::make_shared<Move>(trackingPosition), offset);
}

void FollowBall::getTo(const std::shared_ptr<Move>& move, Vector3 offset) {
  gameObject()->setActive(true);
  stopAllRoutines();
  glide_.move = move;
  glide_.from = transform()->localPosition();
  glide_.offset = offset;
  glide_.t = 0.0;
  glide_.moving = true;
  // The first step is taken here, and update skips the glide in the move's start frame so that it
  // isn't stepped twice.
  stepGlide();
}

void FollowBall::stepGlide() {
  Move& move = *glide_.move;
  Transform* target = move.target_.get();
  if (target == nullptr) {
    glide_.moving = false;
    return;
  }
  // Tests the t of the previous step. At 0.21 s into a 0.2 s move t is 1.05 and the ball is still
  // placed by the curve; the step after that puts it exactly on the target and ends the move. The
  // target is read anew each step, so a moving one is followed.
  if (glide_.t > 1.0) {
    glide_.moving = false;
    transform()->setLocalPosition(target->localPosition() + glide_.offset);
    return;
  }
  glide_.t = (Time::time() - move.start_) / static_cast<double>(kGetToSeconds);
  transform()->setLocalPosition(
      AnimationHelper::lerpNoClamp(glide_.from, target->localPosition() + glide_.offset, move.easedAt(glide_.t)));
}

void FollowBall::onDisable() {
  // Routines stop with their object; the move does as well.
  if (!gameObject()->activeInHierarchy()) glide_.moving = false;
}

void FollowBall::prepForThrow(bool prepThrow) {
  if (prepThrow == isPreppedForThrow_) return;
  isPreppedForThrow_ = prepThrow;
  if (!prepThrow) {
    resetHopAnimation();
    return;
  }
  showPrep();
  // Speed 8 over a cycle of 1 gives a hop every 0.125 s, against 0.5 s for the normal idle hop.
  useHop(prepThrowHop, 8.0f);
  hopDuration_ = 1.0f;
  if (SoundLoops* loops = BallSounds::loops()) {
    loops->stopLooping(kIdleLoop);
    loops->playLooping(kPrepLoop);
  }
}

void FollowBall::useHop(const FollowBallHop& hop, float speed) {
  hopInUse_ = FollowBallHops::layoutOf(hop);
  hopSpeed_ = speed;
  hopTime_ = 0.0f;
  hopFrame_ = 0;
  hopping_ = true;
}

// Ends a tumble or flight in progress by raising the generation, and if a firework is under way
// puts the ball back where it took off. Leaves isPreppedForThrow_ alone: resetToBall and
// prepForThrow clear it themselves.
void FollowBall::resetHopAnimation() {
  ++flightGeneration_;
  if (fireworkFlying_) {
    fireworkFlying_ = false;
    transform()->setLocalPosition(fireworkStart_);
    if (fireworkEndPoint) fireworkEndPoint->setLocalPosition({});
  }
  setActive(speedTrail, false);
  if (scalar) scalar->setLocalRotation(0.0f);
  showIdle();
  hopDuration_ = 1.0f;
  if (ballType == BallType::super) {
    useHop(FollowBallHop{superBounceYCurve, {}, {}}, 2.0f);
    hopDuration_ = 2.0f;
  } else {
    useHop(normalHop, 2.0f);
  }
  SoundLoops* loops = BallSounds::loops();
  // Every ball that goes idle comes through here, so a loop that already plays is left running
  // rather than restarted.
  if (loops && !loops->isLooping(kIdleLoop)) {
    loops->stopLooping(kPrepLoop);
    loops->playLooping(kIdleLoop);
  }
}

void FollowBall::showIdle() { showLook(false); }
void FollowBall::showPrep() { showLook(true); }

void FollowBall::showLook(bool prepared) {
  const bool super = ballType == BallType::super;
  BallPatternLooks& looks = BallPatternLooks::current();
  const Sprite selected = prepared ? looks.prepared() : looks.main();
  // The id follows the art: a fallback to the ball's own sprites keeps the id it had.
  if (!selected.empty()) patternId = looks.patternID();
  const Sprite& art = !selected.empty() ? selected : (prepared ? patternPreparedSprite : patternSprite);
  SpriteRenderer* renderer = (prepared ? prepRenderer : idleRenderer).get();
  if (art.empty()) {
    KDebug::LogError(std::string("[FollowBall] Could not find Wumble Ball asset to assign during ") +
                         (prepared ? "Prepare" : "Idle") + " function. Current active Wumble Ball is '" + patternId +
                         "'",
                     gameObject());
  }
  if (renderer) renderer->sprite = art;
  setActive(idleGeo, !prepared && !super);
  setActive(superIdleGeo, !prepared && super);
  setActive(prepGeo, prepared && !super);
  setActive(superPrepGeo, prepared && super);
}

void FollowBall::update() {
  const float dt = Time::deltaTime();
  Transform* hopped = hopping_ && hopDuration_ > 0.0f ? scalar.get() : nullptr;
  if (hopped) {
    hopTime_ = wrapHopTime(hopTime_ + dt * hopSpeed_, hopDuration_);
    const float t = hopTime_ / hopDuration_;
    ++hopFrame_;
    const HopPose pose = hopInUse_ ? FollowBallHops::poseAt(*hopInUse_, t, hopFrame_) : HopPose{};
    hopped->setLocalPosition({0.0f, pose.yOffset, 0.0f});
    hopped->setLocalScale({pose.xScale, pose.yScale, 1.0f});
  }
  if (wanderSpeed_ > 0.0f) {
    wanderPhase_ += dt;
    Vector3 local = transform()->localPosition();
    local.x += std::sin(wanderPhase_) * wanderSpeed_ * dt;
    transform()->setLocalPosition(local);
  }
  if (glide_.moving && Time::frameCount() != glide_.move->startFrame_) stepGlide();
}

void FollowBall::tumble(Vector3 from, Vector3 to, float t) {
  transform()->setLocalPosition(AnimationHelper::lerpNoClamp(from, to, t));
  if (scalar) scalar->setLocalRotation(t * 720.0f);
}

void FollowBall::removeFollowBallsOnDeath() {
  hopping_ = false;
  const Vector3 from = transform()->localPosition();
  const Vector3 to = from + Vector3{KuldraRandom::Range(-4.0f, 4.0f), -8.0f, 0.0f};
  AnimationHelper::lerpMe(this, kDeathSeconds, [this, from, to, generation = flightGeneration_](float t) {
    if (generation == flightGeneration_) tumble(from, to, t);
  });
}

// Picks the flight's end as an offset from the ball, shortened on the side nearer the edge. With
// dist 6.5, maxXExtent 8 and x at 3, rightDist is min(6.5, 5) = 5 and leftDist stays -6.5. The
// launch itself waits for the delay.
void FollowBall::fireWorks(float time, float maxXExtent) {
  rightDist = dist;
  leftDist = -dist;
  const float x = transform()->position().x;
  if (x > 0.0f)
    rightDist = std::min(dist, maxXExtent - x);
  else
    leftDist = std::max(-dist, -maxXExtent - x);
  if (fireworkEndPoint) {
    const Vector3 end{KuldraRandom::Range(leftDist, rightDist), KuldraRandom::Range(8.0f, 20.0f),
                      fireworkEndPoint->localPosition().z};
    fireworkEndPoint->setLocalPosition(end);
    // Straight up comes out as 0 and up to the right at 45 degrees as -45, so the ball tilts
    // toward its flight.
    if (scalar) scalar->setLocalRotation(std::atan2(end.y, end.x) * kDegrees - 90.0f);
  }
  AnimationHelper::playAfterDelay(this, time, [this] { launchFirework(); });
}

void FollowBall::launchFirework() {
  hopping_ = false;
  setActive(speedTrail, true);
  if (!aSuccessPanelIsShowing()) {
    BallSounds::play("EVENT_LevelComplete_BallLaunch");
    AnimationHelper::playAfterDelay(this, 0.8f, [] { BallSounds::play("EVENT_LevelComplete_BallExplode"); });
  }
  if (!fireworkEndPoint) return;
  const Vector3 from = transform()->localPosition();
  const Vector3 to = from + fireworkEndPoint->localPosition();
  // resetHopAnimation needs the flag and the start to undo a flight that is cut short; the end
  // callback clears the flag, so a finished flight isn't taken back.
  fireworkFlying_ = true;
  fireworkStart_ = from;
  const int generation = flightGeneration_;
  AnimationHelper::lerpMe(
      this, kFireworkSeconds,
      [this, from, to, generation](float t) {
        if (generation == flightGeneration_) transform()->setLocalPosition(AnimationHelper::lerpNoClamp(from, to, t));
      },
      [this, generation] {
        if (generation != flightGeneration_) return;
        fireworkFlying_ = false;
        if (fireworkEndPoint) fireworkEndPoint->setLocalPosition({});
      });
}

void FollowBall::prepareForPool() {
  stopAllRoutines();
  glide_.moving = false;
  gameObject()->setActive(false);
}

}  // namespace carom
