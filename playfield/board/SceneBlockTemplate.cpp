#include "playfield/board/SceneBlockTemplate.h"

#include "levels/kinds/BlockKinds.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimationJson.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/files/Files.h"
#include "platform/particles/ParticleJson.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/balls/CollisionBehaviours.h"
#include "playfield/blocks/BlockAnimator.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockDeathAnimation.h"
#include "playfield/blocks/BlockLayout.h"
#include "playfield/blocks/BlockNumberParent.h"
#include "playfield/blocks/BlockSlider.h"
#include "playfield/blocks/BlockSpinner.h"
#include "playfield/blocks/JellyBlock.h"
#include "playfield/board/SceneBlock.h"

namespace carom {

namespace {

// A block's art fills its cell but for a thin gap.
constexpr float kArtSize = 2.45f;
constexpr float kSpinnerSpeedIncrease = 1.035f;

// The authored state machine, read once for every block.
std::shared_ptr<AnimatorController> blockAnimation() {
  static const std::shared_ptr<AnimatorController> controller =
      AnimationJson::loadController(Files::contentFolder() / "animation" / "block_square.json");
  return controller;
}

// The streak a slider leaves behind it, drawn under the block.
ParticleSystem* speedTrail(GameObject& object) {
  GameObject* holder = GameObject::create("speedTrail", object.transform());
  auto* trail = holder->addComponent<ParticleSystem>();
  trail->sortingOrder = -1;
  RenderSystem* render = RenderSystem::current();
  if (const auto record = Files::readText(Files::contentFolder() / "particles" / "slider_speed_trail.json"))
    ParticleJson::apply(*record, *trail, render != nullptr ? &render->vectorImages() : nullptr);
  return trail;
}

// The parts that give some kinds a life of their own: sliders, the rotating blade, the jelly's
// content.
void attachKindParts(GameObject& object, GameObject& collider, GameObject& visuals, GameObject& body, BlockType kind) {
  if (BlockKinds::isMovingBlock(kind)) {
    auto* slider = object.addComponent<BlockSlider>();
    slider->target = Ref<Transform>(object.transform());
    slider->speedTrail = Ref<ParticleSystem>(speedTrail(object));
    if (kind == BlockType::boulderRolling || kind == BlockType::iceRolling) {
      slider->rotateSVG = true;
      slider->svgObject = Ref<GameObject>(&body);
      slider->radius = kArtSize * 0.5f;
    }
  } else if (kind == BlockType::rotating) {
    // The blade the balls meet turns with the art, a little faster for every row it comes down
    // (the factor multiplies the speed on the way down, so it must stay above 1).
    for (GameObject* part : {&collider, &visuals}) part->addComponent<BlockSpinner>()->speedIncrease = kSpinnerSpeedIncrease;
  } else if (kind == BlockType::jelly) {
    GameObject* silhouette = GameObject::create("silhouette", visuals.transform());
    auto* inside = silhouette->addComponent<SpriteRenderer>();
    inside->size = Vector2{kArtSize, kArtSize};
    auto* jelly = object.addComponent<JellyBlock>();
    jelly->blockRenderer = Ref<SpriteRenderer>(body.getComponent<SpriteRenderer>());
    jelly->visuals = Ref<GameObject>(&visuals);
    jelly->silhouetteRenderer = Ref<SpriteRenderer>(inside);
    // The jelly never fades or shrinks away entirely while it stands.
    jelly->hpToAlphaCurve = AnimationCurve({{0.0f, 0.45f, 0.55f, 0.55f}, {1.0f, 1.0f, 0.55f, 0.55f}});
    jelly->hpToScaleCurve = AnimationCurve({{0.0f, 0.8f, 0.2f, 0.2f}, {1.0f, 1.0f, 0.2f, 0.2f}});
    jelly->hpToSilhouetteScaleCurve = AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  }
}

}  // namespace

SceneBlockTemplate::SceneBlockTemplate(Transform* parent, std::optional<BlockType> delegateType)
    : parent_(parent), delegateType_(delegateType) {}

std::unique_ptr<PooledBlock> SceneBlockTemplate::instantiate(BlockType kind, const std::string& name,
                                                             Vector3 position) const {
  // Hit-point figures are drawn under the one number layer.
  if (findObjectOfType<BlockNumberParent>() == nullptr)
    GameObject::create("numbers")->addComponent<BlockNumberParent>();
  GameObject* object = GameObject::create(name, parent_.get());
  object->transform()->setPosition(position);
  object->addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic)->setGravityScale(0.0f);
  GameObject* collider = GameObject::create("collider", object->transform());
  // Every kind this template serves gets its own behaviour: a shell must not bounce like a square.
  attachCollisionBehaviour(*collider, kind);
  // The death animation scales the visuals part and the state machine its body, so they never fight.
  GameObject* visuals = GameObject::create("visuals", object->transform());
  GameObject* body = GameObject::create("body", visuals->transform());
  body->addComponent<SpriteRenderer>()->size = Vector2{kArtSize, kArtSize};
  if (auto animation = blockAnimation()) body->addComponent<Animator>()->setController(std::move(animation));
  object->addComponent<BlockAnimator>();
  object->addComponent<BlockLayout>();
  object->setActive(false);
  attachKindParts(*object, *collider, *visuals, *body, kind);
  auto* controller = object->addComponent<BlockController>();
  controller->colliderObject = Ref<GameObject>(collider);
  controller->blockVisualsParent = Ref<Transform>(visuals->transform());
  auto* death = object->addComponent<BlockDeathAnimation>();
  death->target = Ref<Transform>(visuals->transform());
  controller->scaleOnDeathAnim = Ref<BlockDeathAnimation>(death);
  // Awake once with every part in place; the pool resets and parks it.
  object->setActive(true);
  return std::make_unique<SceneBlock>(*controller);
}

}  // namespace carom
