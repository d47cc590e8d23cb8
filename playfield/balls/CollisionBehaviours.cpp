/*
 * Chooses and adds the collision component for a block kind, then records the kind on it. An
 * object is given at most one behaviour here: one found already in place is kept, with a warning
 * if it serves another kind. The block still has to install its callback afterwards.
 */
#include "playfield/balls/CollisionBehaviours.h"

#include "engine/logging/KDebug.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "playfield/balls/BlobCollisionDelegate.h"
#include "playfield/balls/DirectionCollisionDelegate.h"
#include "playfield/balls/PowerupCollisionDelegate.h"
#include "playfield/balls/RandomizerCollisionDelegate.h"
#include "playfield/balls/ShelledCollisionDelegate.h"
#include "playfield/blocks/BlockLayout.h"
#include "playfield/sinkholes/SinkholeTemplate.h"

namespace carom {

namespace {

CollisionDelegate* addBehaviourFor(GameObject& colliderObject, BlockType type) {
  switch (type) {
    case BlockType::shelled: {
      auto* shell = colliderObject.addComponent<ShelledCollisionDelegate>();
      // The layout may come after the collider part; look it up when the shell asks.
      shell->rowInPlayfield = [object = Ref<GameObject>(&colliderObject)] {
        // The reference is checked because the shell may ask after the collider object is gone;
        // without an object or a layout the row is 0.
        const BlockLayout* layout = object ? object->getComponentInParent<BlockLayout>() : nullptr;
        return layout ? layout->rowInPlayfield : 0;
      };
      return shell;
    }
    case BlockType::direction:
      return colliderObject.addComponent<DirectionCollisionDelegate>();
    case BlockType::randomizer:
      return colliderObject.addComponent<RandomizerCollisionDelegate>();
    case BlockType::plusOnePowerup:
      return colliderObject.addComponent<PowerupCollisionDelegate>();
    case BlockType::sinkHole:
      return SinkholeTemplate::addEntrance(colliderObject);
    case BlockType::sinkHoleExit:
      return SinkholeTemplate::addExit(colliderObject);
    // Both blob kinds share one class, which reads blockType to apply its every-other-ball rule.
    case BlockType::ooze:
    case BlockType::blobGreen:
      return colliderObject.addComponent<BlobCollisionDelegate>();
    default:
      return colliderObject.addComponent<CollisionDelegate>();
  }
}

}  // namespace

void attachCollisionBehaviour(GameObject& colliderObject, BlockType type) {
  // Looked up by the base class, so a specialised behaviour such as a shell counts as existing
  // too.
  if (const CollisionDelegate* existing = colliderObject.getComponent<CollisionDelegate>()) {
    if (existing->blockType != type)
      KDebug::LogWarning("[CollisionDelegate] " + colliderObject.name() + " already serves " +
                             BlockKinds::memberName(existing->blockType) + "; kept it for " +
                             BlockKinds::memberName(type),
                         &colliderObject);
    return;
  }
  // The kind is set only after the component is added, so code that runs during the adding cannot
  // rely on blockType yet.
  addBehaviourFor(colliderObject, type)->blockType = type;
}

}  // namespace carom
