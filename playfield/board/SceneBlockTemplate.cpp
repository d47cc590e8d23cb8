#include "playfield/board/SceneBlockTemplate.h"

#include "platform/animation/AnimationJson.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/files/Files.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/balls/CollisionBehaviours.h"
#include "playfield/blocks/BlockAnimator.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockDeathAnimation.h"
#include "playfield/blocks/BlockLayout.h"
#include "playfield/blocks/BlockNumberParent.h"
#include "playfield/board/SceneBlock.h"

namespace carom {

namespace {

// A block's art fills its cell but for a thin gap.
constexpr float kArtSize = 2.45f;

// The authored state machine, read once for every block.
std::shared_ptr<AnimatorController> blockAnimation() {
  static const std::shared_ptr<AnimatorController> controller =
      AnimationJson::loadController(Files::contentFolder() / "animation" / "block_square.json");
  return controller;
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
