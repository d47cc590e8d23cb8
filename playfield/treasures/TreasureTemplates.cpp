/*
 * Gives each kind in a fixed list a named recipe and records that name in the dropper's map, which
 * links a kind to the object built for it. The recipe puts the body, collider, art and
 * TreasureItem on one root object.
 */
#include "playfield/treasures/TreasureTemplates.h"

#include <string>

#include "levels/kinds/BlockTreasure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/physics/PlayfieldPhysics.h"
#include "playfield/treasures/TreasureDropper.h"
#include "playfield/treasures/TreasureItem.h"

namespace carom {
namespace {

// The art is 1.3 across and the body 1.0, twice its radius, so the picture reaches a little past
// the collider.
constexpr float kArtSize = 1.3f;
constexpr float kBodyRadius = 0.5f;
constexpr int kTreasureOrder = 30;

// A kind left out here gets neither a template nor an entry in the dropper's map.
constexpr BlockTreasureType kDroppedKinds[] = {
    BlockTreasureType::ball_standard, BlockTreasureType::ball_gold, BlockTreasureType::ball_magic,
    BlockTreasureType::extra_life,    BlockTreasureType::bomb,      BlockTreasureType::life,
    BlockTreasureType::megaScope,     BlockTreasureType::collectable, BlockTreasureType::key,
    BlockTreasureType::gem,           BlockTreasureType::pineapple};


}  // namespace

void TreasureTemplates::addTo(TreasureDropper& dropper) {
  for (const BlockTreasureType kind : kDroppedKinds) {
    const std::string name = "Treasure_" + BlockTreasure::memberName(kind);
    // The recipe captures kind by value because it is used after this loop step has ended.
    Templates::add(name, [kind](GameObject& root) {
      root.setLayer(PlayfieldPhysics::kTreasureLayer);
      auto* body = root.addComponent<Rigidbody2D>();
      body->setFreezeRotation(true);
      body->setGravityScale(1.0f);
      root.addComponent<CircleCollider2D>(kBodyRadius);
      auto* renderer = root.addComponent<SpriteRenderer>();
      renderer->sprite = Sprite::fromLibrary("treasure_" + BlockTreasure::levelDataName(kind));
      renderer->size = Vector2{kArtSize, kArtSize};
      renderer->sortingOrder = kTreasureOrder;
      root.addComponent<TreasureItem>()->treasureType = kind;
    });
    dropper.treasureTemplates[kind] = name;
  }
}

}  // namespace carom
