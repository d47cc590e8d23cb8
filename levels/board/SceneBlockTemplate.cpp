/*
 * Builds the object tree of one playfield block in code and returns it wrapped as a SceneBlock.
 * The root carries a kinematic body, the layout, the controller and the death animation, while two
 * children carry the collider and the sprite. The root is switched off while the controller is
 * wired to those children, then switched on before the wrapper is made.
 */
#include "levels/board/SceneBlockTemplate.h"

#include "levels/board/SceneBlock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/balls/CollisionBehaviours.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockDeathAnimation.h"
#include "playfield/blocks/BlockLayout.h"
#include "playfield/blocks/BlockNumberParent.h"

namespace carom {

namespace {

// A block's art fills its cell but for a thin gap.
constexpr float kArtSize = 2.45f;

}  // namespace

SceneBlockTemplate::SceneBlockTemplate(Transform* parent, std::optional<BlockType> delegateType)
    : parent_(parent), delegateType_(delegateType) {}

std::unique_ptr<PooledBlock> SceneBlockTemplate::instantiate(const std::string& name, Vector3 position) const {
  // Hit-point figures are drawn under the one number layer.
  if (findObjectOfType<BlockNumberParent>() == nullptr)
    GameObject::create("numbers")->addComponent<BlockNumberParent>();
  GameObject* object = GameObject::create(name, parent_.get());
  object->transform()->setPosition(position);
  object->addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic)->setGravityScale(0.0f);
  GameObject* collider = GameObject::create("collider", object->transform());
  // Without a delegate type the collider gets the behaviour chosen for BlockType::none.
  attachCollisionBehaviour(*collider, delegateType_.value_or(BlockType::none));
  GameObject* visuals = GameObject::create("visuals", object->transform());
  visuals->addComponent<SpriteRenderer>()->size = Vector2{kArtSize, kArtSize};
  object->addComponent<BlockLayout>();
  // Must come before the controller is added: on an active root it would wake with colliderObject
  // and blockVisualsParent still unset.
  object->setActive(false);
  auto* controller = object->addComponent<BlockController>();
  controller->colliderObject = Ref<GameObject>(collider);
  controller->blockVisualsParent = Ref<Transform>(visuals->transform());
  auto* death = object->addComponent<BlockDeathAnimation>();
  // The animation is aimed at the visuals child, so the collider, its sibling, is not its target.
  death->target = Ref<Transform>(visuals->transform());
  controller->scaleOnDeathAnim = Ref<BlockDeathAnimation>(death);
  // Awake once with every part in place; the pool resets and parks it.
  object->setActive(true);
  return std::make_unique<SceneBlock>(*controller);
}

}  // namespace carom
