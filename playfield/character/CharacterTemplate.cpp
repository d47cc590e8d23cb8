/*
 * Builds the player character in code: a tree of objects under the holder, with sprites, effects
 * and tweens, whose components are wired together through Refs. The graphic comes first, because
 * the props, the blink and the lean hang on it; then the CharacterAnimator goes on the holder and
 * its fields are filled, and the launcher is connected last. Waiting balls are not made up front:
 * the line gets a factory that builds one when its pool is empty. Art, effects and the state
 * machine are found by name in the content, so names here and there must change together.
 */
#include "playfield/character/CharacterTemplate.h"

#include <memory>

#include "platform/animation/AnimationJson.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/files/Files.h"
#include "platform/particles/ParticleJson.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/vector/VectorImageLibrary.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/FollowBall.h"
#include "playfield/character/CharacterAnimator.h"
#include "playfield/character/CharacterBlink.h"
#include "playfield/character/CharacterCutOutTrack.h"
#include "playfield/character/CharacterEntranceTrack.h"
#include "playfield/character/CharacterExpressionEffects.h"
#include "playfield/character/CharacterEyelidTrack.h"
#include "playfield/character/CharacterFakeInertia.h"
#include "playfield/character/CharacterRelayTargets.h"
#include "playfield/physics/PlayfieldPhysics.h"
#include "playfield/relays/AnimationCallDocBlock.h"
#include "playfield/relays/AnimationWumbleActivateObjects.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

namespace {

// Below the launch point, which sits on the character's head.
constexpr float kFeetY = CharacterTemplate::kFeetY;
constexpr Vector2 kBodySize{2.2f, 2.4f};
constexpr Vector2 kEyesSize{1.2f, 0.64f};
constexpr float kEyesY = 0.1f;
constexpr float kAnchorX = 1.5f;
// Tied to the physics radius, so a waiting ball's art keeps the diameter of the simulated ball.
constexpr float kBallArtSize = 2.0f * PlayfieldPhysics::kBallRadius;
// The widest gap between neighbours; the line narrows it when the row would run out of room.
constexpr float kSpacing = 0.8f;
constexpr int kCharacterOrder = 18;
constexpr int kBallOrder = 19;
// The eyes and eyelids take the two orders above the body, so props start at three to cover the
// face, and effects come over the props.
constexpr int kPropOrder = kCharacterOrder + 3;
constexpr int kEffectOrder = kCharacterOrder + 4;
constexpr float kEntranceSeconds = 0.6f;
constexpr float kBlinkSeconds = 0.16f;
// The hands and the top of the head, from the middle of the body's art.
constexpr Vector3 kLeftHand{-0.86f, 0.45f, 0.0f};
constexpr Vector3 kRightHand{0.86f, 0.45f, 0.0f};
constexpr Vector3 kHeadTop{0.0f, 0.95f, 0.0f};
// The shade after a death: a circle of light on the character, dark out to well past any screen.
constexpr Vector3 kCutOutCentre{0.0f, kFeetY + kBodySize.y * 0.5f, 0.0f};
constexpr float kCutOutHole = 6.0f;
// Measured from the middle of the hole to the outer edge, so the shade spans 80 units each way.
constexpr float kCutOutReach = 40.0f;
constexpr int kCutOutOrder = 50;
constexpr float kCutOutSeconds = 0.5f;
constexpr Rgba kShade = Rgba::fromHex(0x10142aff);
constexpr float kMalletRestAngle = 25.0f;
constexpr float kSignRestAngle = -20.0f;


// Adds a renderer showing the library art of that name. The object keeps the renderer; the
// returned pointer is only for further wiring.
SpriteRenderer* sprite(GameObject& object, const char* name, Vector2 size, int order) {
  auto* renderer = object.addComponent<SpriteRenderer>();
  renderer->sprite = Sprite::fromLibrary(name);
  renderer->size = size;
  renderer->sortingOrder = order;
  return renderer;
}

std::shared_ptr<AnimatorController> characterAnimation() {
  // Loaded when the first character is built and shared by later ones. A null result is kept as
  // well, so the file is not tried again.
  static const std::shared_ptr<AnimatorController> controller =
      AnimationJson::loadController(Files::contentFolder() / "animation" / "character.json");
  return controller;
}

AnimationCurve curve(std::initializer_list<std::pair<float, float>> points) {
  std::vector<Keyframe> keys;
  for (const auto& [time, value] : points) keys.push_back({time, value});
  return AnimationCurve(std::move(keys));
}

// The hop in place: up and down once a cycle, squashed on landing.
FollowBallHop hop(float height, float squash) {
  // The last two curves mirror each other, so the ball widens as it flattens: a squash of 0.12
  // starts them at 1.12 and 0.88, both are 1 from 0.15 to 0.85, and they end as they began, so the
  // cycle repeats without a jump.
  return {curve({{0.0f, 0.0f}, {0.5f, height}, {1.0f, 0.0f}}),
          curve({{0.0f, 1.0f + squash}, {0.15f, 1.0f}, {0.85f, 1.0f}, {1.0f, 1.0f + squash}}),
          curve({{0.0f, 1.0f - squash}, {0.15f, 1.0f}, {0.85f, 1.0f}, {1.0f, 1.0f - squash}})};
}

// A prop held at `at`: its art stands above the hand it turns about.
GameObject* heldProp(const char* name, Transform& parent, Vector3 at, float angle, const char* artName, Vector2 size) {
  // Two objects, so that a rotation of the outer one swings the art about the hand and not about
  // its own middle.
  GameObject* prop = GameObject::create(name, &parent);
  prop->transform()->setLocalPosition(at);
  prop->transform()->setLocalRotation(angle);
  GameObject* propArt = GameObject::create("art", prop->transform());
  // A tenth of the art stays below the hand as the grip: for the mallet, 1.12 high, the middle is
  // raised 0.448, and half its height is 0.56.
  propArt->transform()->setLocalPosition({0.0f, size.y * 0.4f, 0.0f});
  sprite(*propArt, artName, size, kPropOrder);
  prop->setActive(false);
  return prop;
}

// Makes the props that the activator shows and hides, all of them inactive at first. The
// sunglasses hang from the eyes and move with them; the mallet, cap and sign follow the body's
// art.
AnimationWumbleActivateObjects* outfitProps(GameObject& geo, Transform& bodyArt, Transform& eyes) {
  auto* props = geo.addComponent<AnimationWumbleActivateObjects>();
  props->hammer =
      Ref<GameObject>(heldProp("hammer", bodyArt, kLeftHand, kMalletRestAngle, "character_mallet", {0.8f, 1.12f}));
  GameObject* glasses = GameObject::create("sunglasses", &eyes);
  glasses->transform()->setLocalPosition({0.0f, 0.06f, 0.0f});
  sprite(*glasses, "character_sunglasses", {1.5f, 0.8f}, kPropOrder);
  glasses->setActive(false);
  props->sunglasses = Ref<GameObject>(glasses);
  GameObject* cap = GameObject::create("trafficCap", &bodyArt);
  cap->transform()->setLocalPosition(kHeadTop);
  sprite(*cap, "character_traffic_cap", {1.3f, 0.65f}, kPropOrder);
  cap->setActive(false);
  props->trafficOutfitPeices = {
      Ref<GameObject>(cap),
      Ref<GameObject>(heldProp("trafficSign", bodyArt, kRightHand, kSignRestAngle, "character_traffic_sign", {0.8f, 1.2f}))};
  return props;
}

// Makes an effect that waits for a play call. If its record can't be read, the system keeps its
// default settings and the build goes on.
ParticleSystem* effect(const char* name, Transform& parent, Vector3 at, const char* record) {
  GameObject* object = GameObject::create(name, &parent);
  object->transform()->setLocalPosition(at);
  auto* system = object->addComponent<ParticleSystem>();
  system->main.playOnAwake = false;
  system->sortingOrder = kEffectOrder;
  RenderSystem* render = RenderSystem::current();
  if (const auto text = Files::readText(Files::contentFolder() / "particles" / record)) {
    // The render system may be absent; the record is then applied without an image library.
    ParticleJson::apply(*text, *system, render ? &render->vectorImages() : nullptr);
  }
  return system;
}

// Builds the shade from a square piece with the hole and four plain rectangles around it, all
// under one object that can be switched as a whole.
SimpleAnimator* cutOutOverlay(Transform& holder) {
  GameObject* overlay = GameObject::create("cutOutOverlay", &holder);
  overlay->transform()->setLocalPosition(kCutOutCentre);
  GameObject* shade = GameObject::create("shade", overlay->transform());
  const auto piece = [shade](const char* name, Vector2 size, Vector2 at) {
    GameObject* object = GameObject::create(name, shade->transform());
    object->transform()->setLocalPosition({at.x, at.y, 0.0f});
    auto* renderer = object->addComponent<SpriteRenderer>();
    renderer->color = kShade;
    renderer->size = size;
    renderer->sortingOrder = kCutOutOrder;
    return renderer;
  };
  SpriteRenderer* hole = piece("hole", {kCutOutHole, kCutOutHole}, {});
  hole->sprite = Sprite::fromLibrary("character_cutout");
  // The hole's art brings its own colours, so the shade tint set by piece is replaced with white.
  hole->color = Rgba::white();
  // With a hole of 6 and a reach of 40, half is 3, beside 37 and middle 21.5, so the left piece
  // runs from -40 to -3 and meets the hole's edge.
  const float half = kCutOutHole * 0.5f;
  const float beside = kCutOutReach - half;
  const float middle = (kCutOutReach + half) * 0.5f;
  // The side pieces take the full height and the other two only the hole's width. Overlapping
  // pieces would show as darker patches while the shade is half transparent.
  piece("left", {beside, 2.0f * kCutOutReach}, {-middle, 0.0f});
  piece("right", {beside, 2.0f * kCutOutReach}, {middle, 0.0f});
  piece("above", {kCutOutHole, beside}, {0.0f, middle});
  piece("below", {kCutOutHole, beside}, {0.0f, -middle});
  // The pieces are built opaque, so the shade must stay off until the track sets their alpha.
  shade->setActive(false);

  // The tween and its track sit on the overlay and not on the shade, because the track switches
  // the shade off at time zero.
  auto* tween = overlay->addComponent<SimpleAnimator>();
  tween->duration = kCutOutSeconds;
  overlay->addComponent<CharacterCutOutTrack>()->shade = Ref<GameObject>(shade);
  return tween;
}

// Placed one ball radius above the feet, so a ball centred here touches the ground the character
// stands on.
Transform* anchor(const char* name, Transform& parent, float x) {
  GameObject* object = GameObject::create(name, &parent);
  object->transform()->setLocalPosition({x, kFeetY + PlayfieldPhysics::kBallRadius, 0.0f});
  return object->transform();
}

}  // namespace

FollowBall* CharacterTemplate::buildFollowBall(Transform& parent) {
  GameObject* object = GameObject::create("followBall", &parent);
  // Kept off while it is put together; the line switches it on after resetToBall.
  object->setActive(false);
  auto* ball = object->addComponent<FollowBall>();
  GameObject* scalar = GameObject::create("scalar", object->transform());
  ball->scalar = scalar->transform();
  // The four looks share one parent, so moving or scaling it carries whichever look is shown.
  const auto look = [&](const char* name, const char* artName) {
    GameObject* geo = GameObject::create(name, scalar->transform());
    SpriteRenderer* renderer = sprite(*geo, artName, {kBallArtSize, kBallArtSize}, kBallOrder);
    return std::pair{geo, renderer};
  };
  const auto [idle, idleArt] = look("idleGeo", "ball_standard");
  const auto [prep, prepArt] = look("prepGeo", "ball_standard");
  const auto [superIdle, superIdleArt] = look("superIdleGeo", "ball_super");
  const auto [superPrep, superPrepArt] = look("superPrepGeo", "ball_super");
  (void)superIdleArt, (void)superPrepArt;
  // The standard looks hand over their renderers as well as their objects, the super looks only
  // their objects.
  ball->idleGeo = Ref<GameObject>(idle);
  ball->idleRenderer = Ref<SpriteRenderer>(idleArt);
  ball->prepGeo = Ref<GameObject>(prep);
  ball->prepRenderer = Ref<SpriteRenderer>(prepArt);
  ball->superIdleGeo = Ref<GameObject>(superIdle);
  ball->superPrepGeo = Ref<GameObject>(superPrep);
  ball->patternSprite = Sprite::fromLibrary("ball_standard");
  ball->patternPreparedSprite = ball->patternSprite;
  ball->normalHop = hop(0.22f, 0.12f);
  ball->prepThrowHop = hop(0.08f, 0.2f);
  ball->superBounceYCurve = curve({{0.0f, 0.0f}, {0.5f, 0.45f}, {1.0f, 0.0f}});
  ball->fireworkEndPoint = GameObject::create("fireworkEndPoint", object->transform())->transform();
  return ball;
}

CharacterAnimator* CharacterTemplate::build(Transform& holder, BallLauncher* launcher) {
  GameObject* geo = GameObject::create("characterGeo", &holder);
  geo->transform()->setLocalPosition({0.0f, kFeetY, 0.0f});
  GameObject* body = GameObject::create("body", geo->transform());
  GameObject* bodyArt = GameObject::create("art", body->transform());
  // Raised by half its height, 1.2, so that the feet stand on the graphic's origin.
  bodyArt->transform()->setLocalPosition({0.0f, kBodySize.y * 0.5f, 0.0f});
  sprite(*bodyArt, "character_body", kBodySize, kCharacterOrder);
  GameObject* eyes = GameObject::create("eyes", bodyArt->transform());
  eyes->transform()->setLocalPosition({0.0f, kEyesY, 0.0f});
  sprite(*eyes, "character_eyes", kEyesSize, kCharacterOrder + 1);
  GameObject* lids = GameObject::create("eyelids", eyes->transform());
  sprite(*lids, "character_eyelids", kEyesSize, kCharacterOrder + 2);
  // The eyelid track turns the lids on while they are closing or opening.
  lids->setActive(false);

  AnimationWumbleActivateObjects* props = outfitProps(*geo, *bodyArt->transform(), *eyes->transform());
  auto* effects = geo->addComponent<CharacterExpressionEffects>();
  effects->exclamationEffect =
      Ref<ParticleSystem>(effect("exclamation", *geo->transform(), {-1.3f, 2.6f, 0.0f}, "character_exclamation.json"));
  effects->squashEffect = Ref<ParticleSystem>(effect("squash", *geo->transform(), {}, "character_squash.json"));

  // The death clips call the doc in to mock the player.
  geo->addComponent<AnimationCallDocBlock>();
  auto* animator = geo->addComponent<Animator>();
  // Without a controller the animator is left as it is, and the rest of the character is still
  // built.
  if (auto controller = characterAnimation()) animator->setController(std::move(controller));
  auto* lean = geo->addComponent<CharacterFakeInertia>();

  // The blink tween sits on the eyes, since the lids themselves are inactive between blinks.
  auto* blinkTween = eyes->addComponent<SimpleAnimator>();
  blinkTween->duration = kBlinkSeconds;
  eyes->addComponent<CharacterEyelidTrack>()->eyelids = Ref<Transform>(lids->transform());
  auto* blinker = geo->addComponent<CharacterBlink>();
  blinker->blinkAnimator = Ref<SimpleAnimator>(blinkTween);

  auto* character = holder.gameObject()->addComponent<CharacterAnimator>();
  character->animatorController = Ref<Animator>(animator);
  character->characterGeo = Ref<Transform>(geo->transform());
  character->characterBlinker = Ref<CharacterBlink>(blinker);
  character->fakeInertia = Ref<CharacterFakeInertia>(lean);
  character->wumbleAnimationObjectActivator = Ref<AnimationWumbleActivateObjects>(props);
  holder.gameObject()->addComponent<CharacterRelayTargets>()->character = Ref<CharacterAnimator>(character);

  GameObject* entrance = GameObject::create("resetToCenter", &holder);
  auto* entranceTween = entrance->addComponent<SimpleAnimator>();
  entranceTween->duration = kEntranceSeconds;
  // The tween moves the holder, so the graphic, the anchors and the waiting balls walk in together
  // as its children.
  entrance->addComponent<CharacterEntranceTrack>()->target = Ref<Transform>(&holder);
  character->resetToCenter = Ref<SimpleAnimator>(entranceTween);
  character->cutOutOverlay = Ref<SimpleAnimator>(cutOutOverlay(holder));

  FollowBallLine& line = character->line;
  line.followBallAnchorLeft = Ref<Transform>(anchor("followBallAnchorLeft", holder, -kAnchorX));
  line.followBallAnchorRight = Ref<Transform>(anchor("followBallAnchorRight", holder, kAnchorX));
  line.followBallSpacing = kSpacing;
  // The line keeps this factory, so it captures a Ref: once the holder is gone the factory gives
  // null and addFollowBall adds nothing.
  const Ref<Transform> parent(&holder);
  line.followBallFactory = [parent]() -> FollowBall* { return parent ? buildFollowBall(*parent) : nullptr; };
  // Comes last, so a ball that the launcher adds from now on finds both anchors and the factory.
  character->attachTo(launcher);
  return character;
}

}  // namespace carom
