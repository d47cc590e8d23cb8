/*
 * Assembles a ball from platform objects and supplies the animator controller it plays. The build
 * creates the root with body and collider, hangs the graphics under it, fills in the effect
 * component's view makers, then adds the animator, flash and ball components and wires the
 * graphics into them. No effect object is made at that point: a maker runs when it is called, and
 * first checks that its ball still exists. The controller is made once and shared by the balls.
 * Its clips find the graphic by object path, so the names used in the build and in the clips must
 * agree.
 */
#include "playfield/balls/BallTemplate.h"

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/vector/VectorImageLibrary.h"
#include "playfield/balls/Physics2DBall.h"
#include "playfield/balls/SuperWumbleHitFlash.h"
#include "playfield/balls/WumbleBallEffects.h"
#include "playfield/physics/PlayfieldPhysics.h"

namespace carom {

namespace {

// The collider's diameter, so the graphic covers exactly the circle that collides; the trail and
// the bubble scale from it.
constexpr float kBallArtSize = 2.0f * PlayfieldPhysics::kBallRadius;


// Two keys of the same value, at the start and at the end, keep the curve flat for the whole clip.
AnimationCurve holding(float value, float length) { return AnimationCurve({{0.0f, value}, {length, value}}); }

// The ball graphic's tint over a clip.
std::vector<AnimationCurveBinding> tint(Rgba colour, float length) {
  // The path runs from the object carrying the animator, and build names the children scalar and
  // geo to match; renaming either there would leave the tint without a target. Alpha has no curve
  // and stays as the renderer has it.
  return {{"scalar/geo", "color.r", holding(colour.r, length)},
          {"scalar/geo", "color.g", holding(colour.g, length)},
          {"scalar/geo", "color.b", holding(colour.b, length)}};
}

std::shared_ptr<const AnimationClip> clip(std::string name, float length, bool loop,
                                          std::vector<AnimationCurveBinding> curves,
                                          std::vector<AnimationEvent> events = {}) {
  auto made = std::make_shared<AnimationClip>();
  made->name = std::move(name);
  made->length = length;
  made->loop = loop;
  made->curves = std::move(curves);
  made->events = std::move(events);
  return made;
}

// An exit that waits for the state's exit time, then also needs its conditions, and blends over
// 0.05 s.
AnimatorTransition after(std::string destination, std::vector<AnimatorCondition> conditions) {
  AnimatorTransition transition;
  transition.destination = std::move(destination);
  transition.duration = 0.05f;
  transition.hasExitTime = true;
  transition.conditions = std::move(conditions);
  return transition;
}

// Hangs a child with a looping emitter on the given object, idle until something plays it. Rate
// times lifetime gives the steady count: 30 per second for 0.35 s is about 10 alive, far below the
// cap of 64. With a rate of 0 it emits nothing over time.
ParticleSystem* particles(GameObject& ball, const char* name, Rgba colour, float rate, float size) {
  GameObject* object = GameObject::create(name, ball.transform());
  auto* system = object->addComponent<ParticleSystem>();
  system->main.playOnAwake = false;
  system->main.loop = true;
  system->main.startLifetime = 0.35f;
  system->main.startSpeed = 0.6f;
  system->main.startSize = size;
  system->main.startColor = colour;
  system->main.maxParticles = 64;
  system->emission.rateOverTime = rate;
  system->sprite = Sprite::fromLibrary("ball_spark");
  return system;
}

}  // namespace

std::shared_ptr<const AnimatorController> BallTemplate::effectAnimations() {
  static const std::shared_ptr<const AnimatorController> shared = [] {
    const Rgba charged{0.62f, 0.86f, 1.0f, 1.0f};
    const Rgba scattered{0.86f, 0.62f, 1.0f, 1.0f};
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "WumbleBall";
    controller->parameters = {{"powerUp", AnimatorParameter::Type::Bool, 0.0f},
                              {"ranomdizer", AnimatorParameter::Type::Bool, 0.0f},
                              {"superWumbleHit", AnimatorParameter::Type::Trigger, 0.0f}};
    AnimatorLayer layer;
    layer.name = "Effects";
    layer.defaultState = "WumbleBall_Reset";
    // The two conditions are opposites, so a state that lists an exit for each has exactly one way
    // out, chosen by the charge at that moment.
    const AnimatorCondition poweredUp{AnimatorCondition::Mode::If, "powerUp", 0.0f};
    const AnimatorCondition plainBall{AnimatorCondition::Mode::IfNot, "powerUp", 0.0f};
    // The plain look needs no curves: the ball resets its tint itself, and an idle ball costs nothing.
    layer.states.push_back({"WumbleBall_Reset", clip("WumbleBall_Reset", 0.1f, false, {}), 1.0f, {}});
    layer.states.push_back(
        {"WumbleBall_Powerup", clip("WumbleBall_Powerup", 0.5f, true, tint(charged, 0.5f)), 1.0f, {}});
    // Plays once for 0.3 s; a ball with powerUp set then goes on to the charged look, one without
    // it back to reset.
    layer.states.push_back({"WumbleBall_Randomized",
                            clip("WumbleBall_Randomized", 0.3f, false, tint(scattered, 0.3f)),
                            1.0f,
                            {after("WumbleBall_Powerup", {poweredUp}), after("WumbleBall_Reset", {plainBall})}});
    // Moves no curves: the state fires its event at time 0 and takes its length from the flash, so
    // the two stay in step.
    layer.states.push_back({"WumbleBall_SuperHit",
                            clip("WumbleBall_SuperHit", SuperWumbleHitFlash::kFlashSeconds, false, {},
                                 {{0.0f, "superWUmbleHitFlash", {}}}),
                            1.0f,
                            {after("WumbleBall_Powerup", {poweredUp}), after("WumbleBall_Reset", {plainBall})}});
    // Registered on the layer and not on a single state, so a hit can interrupt whatever is
    // showing; the zero blend starts the flash at once.
    AnimatorTransition hit;
    hit.destination = "WumbleBall_SuperHit";
    hit.duration = 0.0f;
    hit.conditions = {{AnimatorCondition::Mode::If, "superWumbleHit", 0.0f}};
    layer.anyStateTransitions.push_back(hit);
    controller->layers.push_back(std::move(layer));
    return std::shared_ptr<const AnimatorController>(std::move(controller));
  }();
  return shared;
}

Physics2DBall* BallTemplate::build(Vector3 position) {
  GameObject* object = GameObject::create("Ball");
  object->setLayer(PlayfieldPhysics::kBallLayer);
  object->transform()->setPosition(position);
  auto* body = object->addComponent<Rigidbody2D>();
  body->setFreezeRotation(true);
  body->setGravityScale(0.0f);
  auto* circle = object->addComponent<CircleCollider2D>(PlayfieldPhysics::kBallRadius);
  circle->setSharedMaterial({PlayfieldPhysics::kBallBounciness, PlayfieldPhysics::kBallFriction});

  // Both graphics sit under scalar, so scaling it resizes them together without touching the
  // collider on the root.
  GameObject* scalar = GameObject::create("scalar", object->transform());
  GameObject* geo = GameObject::create("geo", scalar->transform());
  auto* ballArt = geo->addComponent<SpriteRenderer>();
  ballArt->size = Vector2{kBallArtSize, kBallArtSize};
  GameObject* bomb = GameObject::create("bomb", scalar->transform());
  auto* bombArt = bomb->addComponent<SpriteRenderer>();
  bombArt->size = Vector2{kBallArtSize, kBallArtSize};
  bombArt->sprite = Sprite::fromLibrary("ball_bomb");
  bomb->setActive(false);

  auto* effects = object->addComponent<WumbleBallEffects>();
  const Ref<GameObject> owner(object);
  // The maker is stored inside the ball's own component, so it keeps a checked reference to the
  // ball and yields null once the ball is gone.
  effects->speedTrail.makeView = [owner]() -> GameObject* {
    if (!owner) return nullptr;
    GameObject* trail = GameObject::create("speedTrail", owner->transform());
    auto* ribbon = trail->addComponent<TrailRenderer>();
    ribbon->startWidth = kBallArtSize * 0.8f;
    ribbon->startColor = Rgba{1.0f, 0.95f, 0.7f, 0.8f};
    ribbon->endColor = Rgba{1.0f, 0.95f, 0.7f, 0.0f};
    return trail;
  };
  // The name is captured as a bare pointer, so callers must pass text that outlives the maker, as
  // string literals do.
  const auto particlesOf = [owner](const char* name, Rgba colour, float rate, float size) {
    return [owner, name, colour, rate, size]() -> GameObject* {
      return owner ? particles(*owner, name, colour, rate, size)->gameObject() : nullptr;
    };
  };
  effects->speedParticlesEffects.makeView = particlesOf("speedParticles", {1.0f, 1.0f, 0.8f, 1.0f}, 20.0f, 0.15f);
  effects->heroParticlesEffects.makeView = particlesOf("heroParticles", {1.0f, 0.85f, 0.3f, 1.0f}, 12.0f, 0.2f);
  // The electric trail belongs to the power-up look: it shows and hides with the charge.
  effects->powerUpParticleEffect.makeView = [owner, theEffects = Ref<WumbleBallEffects>(effects)]() -> GameObject* {
    if (!owner) return nullptr;
    ParticleSystem* charge = particles(*owner, "powerUpParticles", {0.55f, 0.85f, 1.0f, 1.0f}, 0.0f, 0.15f);
    ParticleSystem* trail = particles(*charge->gameObject(), "electricTrail", {0.45f, 0.8f, 1.0f, 1.0f}, 30.0f, 0.3f);
    // The trail is a child of the charge object, so deactivating that hides both; its view is
    // filled in here because build gives electricTrail no maker.
    if (theEffects) theEffects->electricTrail.view = trail->gameObject();
    return charge->gameObject();
  };
  effects->secondayPowerUpParticleEffect.makeView =
      particlesOf("secondaryPowerUpParticles", {0.8f, 0.95f, 1.0f, 1.0f}, 0.0f, 0.25f);
  effects->randomizerParticleEffect.makeView =
      particlesOf("randomizerParticles", {0.85f, 0.6f, 1.0f, 1.0f}, 25.0f, 0.2f);
  effects->captureBubble.makeView = [owner]() -> GameObject* {
    if (!owner) return nullptr;
    GameObject* bubble = GameObject::create("captureBubble", owner->transform());
    auto* bubbleArt = bubble->addComponent<SpriteRenderer>();
    bubbleArt->size = Vector2{kBallArtSize * 1.6f, kBallArtSize * 1.6f};
    bubbleArt->sprite = Sprite::fromLibrary("ball_capture_bubble");
    return bubble;
  };

  object->addComponent<Animator>()->setController(effectAnimations());
  object->addComponent<SuperWumbleHitFlash>()->meshRenderer = ballArt;
  auto* ball = object->addComponent<Physics2DBall>(PlayfieldPhysics::kBallLayer, PlayfieldPhysics::kCapturedBallLayer);
  ball->scalar = scalar->transform();
  ball->geo = ballArt;
  ball->bombGeo = bomb;
  ball->standardSprite = Sprite::fromLibrary("ball_standard");
  ball->superWumbleSVG = Sprite::fromLibrary("ball_super");
  // Copied from the ball, so standardSprite must be set first.
  ballArt->sprite = ball->standardSprite;
  object->setActive(false);
  return ball;
}

}  // namespace carom
