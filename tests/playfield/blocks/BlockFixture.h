#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "platform/animation/AnimationJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockDeathAnimation.h"
#include "playfield/blocks/BlockLayout.h"
#include "playfield/blocks/BlockNumberParent.h"
#include "playfield/blocks/BlockWorld.h"

namespace carom::test {

// A world that records what blocks tell the director, with a settable damage multiplier.
class RecordingBlockWorld : public BlockWorld {
 public:
  SlotHandle slot{BlockWorld::install(*this)};
  int damageMultiplierThisTurn() const override { return multiplier; }
  void blockWasHit(int amount, BlockController*) override { hits.push_back(amount); }
  void blockWasDestroyed(BlockController&) override { ++destroyed; }
  void blockDidVanish(BlockController&) override { ++vanished; }
  void playParticleEvent(std::string_view key, const Transform&) override { particles.emplace_back(key); }

  int multiplier = 1;
  std::vector<int> hits;
  int destroyed = 0;
  int vanished = 0;
  std::vector<std::string> particles;
};

// The authored state machine of a square block.
inline std::shared_ptr<AnimatorController> blockController() {
  return AnimationJson::loadController(std::filesystem::path(CAROM_ASSETS) / "animation" / "block_square.json");
}

// A block object as the pool builds it: body, layout, controller, a collider part, a visuals
// parent with the sprite, and the death animation. equipCollider adds parts to the collider part
// before the block takes its kind.
inline BlockController* makeBlock(BlockType type, Vector3 at = {}, bool withDeathAnimation = true,
                                  const std::function<void(GameObject&)>& equipCollider = {}) {
  if (findObjectOfType<BlockNumberParent>() == nullptr)
    GameObject::create("numbers")->addComponent<BlockNumberParent>();
  GameObject* object = GameObject::create("block");
  object->transform()->setPosition(at);
  object->addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic)->setGravityScale(0.0f);
  GameObject* collider = GameObject::create("collider", object->transform());
  GameObject* visuals = GameObject::create("visuals", object->transform());
  visuals->addComponent<SpriteRenderer>()->size = Vector2{2.45f, 2.45f};
  object->addComponent<BlockLayout>()->blockType = type;
  object->setActive(false);
  auto* block = object->addComponent<BlockController>();
  block->colliderObject = Ref<GameObject>(collider);
  block->blockVisualsParent = Ref<Transform>(visuals->transform());
  if (withDeathAnimation) {
    auto* death = object->addComponent<BlockDeathAnimation>();
    death->target = Ref<Transform>(visuals->transform());
    block->scaleOnDeathAnim = Ref<BlockDeathAnimation>(death);
  }
  object->setActive(true);
  if (equipCollider) equipCollider(*collider);
  block->setBlockType(type, BlockType::none);
  return block;
}

}  // namespace carom::test
