/*
 * Turns physics contacts with a block into calls of the block's callback. Collisions arrive from
 * the physics hooks or as messages, pass the ball filter in handleCollision, which subclasses can
 * override, and end in the callback installed by Setup; triggers take a parallel path. An accepted
 * entry starts a timer that the stay hook uses to repeat the hit and finally return a stuck ball.
 * Separately, art and colours are looked up by kind, so blockType must be set before paletteSwap
 * or getBlockColors runs.
 */
#include "playfield/balls/CollisionDelegate.h"

#include <algorithm>
#include <cmath>

#include "engine/logging/KDebug.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/themes/TilesetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/vector/SvgDocument.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/Physics2DBall.h"
#include "playfield/blocks/BlockArt.h"
#include "playfield/blocks/BlockController.h"

namespace carom {

void CollisionDelegate::awake() {
  // The cast matches the exact type, so a sender has to pass const Collision2D* here and
  // Collider2D* below; anything else is ignored. The handler's result is dropped, so a message
  // does not start the stay timer.
  addMessageHandler("handleCollision", [this](const std::any& argument) {
    if (const auto* contact = std::any_cast<const Collision2D*>(&argument)) handleCollision(*contact);
  });
  addMessageHandler("handleTrigger", [this](const std::any& argument) {
    if (auto* const* collider = std::any_cast<Collider2D*>(&argument)) handleTrigger(*collider);
  });
}

void CollisionDelegate::Setup(Callback collisionCallback, std::shared_ptr<Material> hitMaterial,
                              std::shared_ptr<Material> defaultMaterial) {
  // Stored before the sprite check, so a block without a sprite still receives contacts; its
  // materials are then left as they were.
  collisionCallback_ = std::move(collisionCallback);
  if (sprite() == nullptr) return;
  if (handleHitMaterialSwapping) {
    originalMaterial = std::move(defaultMaterial);
    swapMaterial = std::move(hitMaterial);
  }
  updateSVGRenderer(originalMaterial);
}

void CollisionDelegate::updateSVGRenderer(const std::shared_ptr<Material>& material) {
  SpriteRenderer* renderer = sprite();
  if (renderer && material) renderer->setSharedMaterial(material);
}

void CollisionDelegate::resetBlock() {
  // A negative time means no contact is being timed, so a reused block does not inherit an earlier
  // count.
  collisionEnterTime_ = -1.0;
  collisionStayCount_ = 0;
  if (handleHitMaterialSwapping) paletteSwap();
  updateSVGRenderer(originalMaterial);
}

void CollisionDelegate::paletteSwap() {
  if (!handleHitMaterialSwapping) return;
  SpriteRenderer* renderer = sprite();
  const TilesetMeta* tile = TilesetController::tileForType(blockType);
  if (tile == nullptr) {
    KDebug::LogError("[CollisionDelegate] Cannot find tileset for tile: " + BlockKinds::memberName(blockType),
                     gameObject());
    return;
  }
  if (renderer) {
    if (const TilesetMeta::Art art = tile->svgForRotation(0.0f)) renderer->sprite = BlockArt::spriteFor(*art);
  }
  cullColor = Rgba{tile->cullColor.r, tile->cullColor.g, tile->cullColor.b, tile->cullColor.a};
  blockDeathName = tile->deathEffectName;
}

std::map<BlockType, std::vector<Rgba>>& CollisionDelegate::colorMap() {
  static std::map<BlockType, std::vector<Rgba>> shared;
  return shared;
}

float CollisionDelegate::colorCheck(Rgba colour) {
  // Folds a colour into one whole number for comparison: white gives 3 * 0.3333 * 1000 = 999.9,
  // floored to 999. Which channel held the value is lost, so pure red and pure green both give
  // 333.
  return std::floor((colour.r + colour.g + colour.b) * 0.3333f * 1000.0f);
}

bool CollisionDelegate::cullOutlineColours(Rgba colour, float cullValue) {
  // Drops colours that match the outline's number and those that are nearly white, such as a grey
  // of 0.98.
  return colorCheck(colour) == cullValue || (colour.r + colour.g + colour.b) / 3.0f > 0.975f;
}

const std::vector<Rgba>& CollisionDelegate::getBlockColors() {
  if (!handleHitMaterialSwapping) return blockColors;
  const SpriteRenderer* renderer = sprite();
  const SvgDocument* graphic = renderer ? renderer->sprite.vector : nullptr;
  // The art's solid fills stand for the vertex colours of a mesh.
  if (graphic == nullptr || !blockColors.empty() || graphic->fillColors().empty()) return blockColors;
  auto& shared = colorMap();
  auto known = shared.find(blockType);
  // Worked out once per kind; later blocks copy the stored list, even if it came out empty.
  if (known == shared.end()) {
    const float cullValue = colorCheck(cullColor);
    std::vector<Rgba> colours;
    for (const Rgba& colour : graphic->fillColors()) {
      if (cullOutlineColours(colour, cullValue)) continue;
      const bool seen = std::any_of(colours.begin(), colours.end(), [&colour](const Rgba& other) {
        return other.r == colour.r && other.g == colour.g && other.b == colour.b && other.a == colour.a;
      });
      if (!seen) colours.push_back(colour);
    }
    known = shared.emplace(blockType, std::move(colours)).first;
  }
  blockColors = known->second;
  return blockColors;
}

Physics2DBall* CollisionDelegate::contactBall(const Collision2D* contact) const {
  if (contact == nullptr || ignoreCollisions) return nullptr;
  GameObject* other = contact->gameObject();
  Physics2DBall* ball = other ? other->getComponent<Physics2DBall>() : nullptr;
  return ball && !ball->ballWasCaptured() ? ball : nullptr;
}

Physics2DBall* CollisionDelegate::triggerBall(Collider2D* collider) const {
  if (collider == nullptr || ignoreCollisions) return nullptr;
  Physics2DBall* ball = collider->gameObject()->getComponent<Physics2DBall>();
  return ball && !ball->ballWasCaptured() ? ball : nullptr;
}

BlockController* CollisionDelegate::block() const { return gameObject()->getComponentInParent<BlockController>(); }

SpriteRenderer* CollisionDelegate::sprite() {
  if (theSVG) return theSVG.get();
  SpriteRenderer* found = gameObject()->getComponent<SpriteRenderer>();
  const BlockController* owner = found ? nullptr : block();
  if (owner && owner->blockVisualsParent) found = owner->blockVisualsParent->gameObject()->getComponentInChildren<SpriteRenderer>();
  // A failed search stores null, so the next call looks again.
  theSVG = found;
  return found;
}

void CollisionDelegate::callBack(Physics2DBall* ball, bool takeBallDamage, bool takeBombDamage) const {
  if (collisionCallback_) collisionCallback_(ball, takeBallDamage, takeBombDamage);
}

bool CollisionDelegate::handleCollision(const Collision2D* contact) {
  Physics2DBall* ball = contactBall(contact);
  if (ball == nullptr) return false;
  callBack(ball, takeDamageFromBalls, takeDamageFromBombs);
  return true;
}

void CollisionDelegate::handleTrigger(Collider2D* collider) {
  if (triggerBall(collider) == nullptr) return;
  // The ball only gates the trigger; the block is handed null, so its callback must accept one.
  callBack(nullptr, takeDamageFromBalls, takeDamageFromBombs);
}

void CollisionDelegate::onCollisionEnter2D(const Collision2D& collision) {
  if (handleCollision(&collision)) collisionEnterTime_ = Time::time();
}

void CollisionDelegate::onCollisionStay2D(const Collision2D& collision) {
  // The entry was not accepted, so there is nothing to repeat.
  if (collisionEnterTime_ < 0.0) return;
  const double elapsed = Time::time() - collisionEnterTime_;
  // The wait is the count so far times 0.5 s: the first repeat can come with the first stay, the
  // second after 0.5 s and the tenth after 4.5 s. A rejected contact, such as a ball captured
  // since, does not advance the count.
  if (elapsed < collisionStayCount_ * kStayRepeatSeconds || !handleCollision(&collision)) return;
  ++collisionStayCount_;
  if (collisionStayCount_ < kStayRepeatsBeforeReturn) return;
  Physics2DBall* ball = collision.gameObject() ? collision.gameObject()->getComponent<Physics2DBall>() : nullptr;
  if (ball && ball->launcher()) ball->launcher()->director().returnRogueBall(ball);
}

void CollisionDelegate::onCollisionExit2D(const Collision2D&) {
  if (collisionEnterTime_ < 0.0) return;
  collisionEnterTime_ = -1.0;
  collisionStayCount_ = 0;
}

void CollisionDelegate::onTriggerEnter2D(Collider2D& other) { handleTrigger(&other); }

}  // namespace carom
