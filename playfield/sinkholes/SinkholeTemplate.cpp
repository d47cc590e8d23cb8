/*
 * Adds the components that make a collider object a sinkhole entrance or exit. addEntrance links
 * the entrance to the connector and the connector to the renderer, the chain updateBlockStatus
 * later uses to draw or remove the line. thisBlock and the connector's entrance block stay unset
 * here and are looked up on first use.
 */
#include "playfield/sinkholes/SinkholeTemplate.h"

#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/vector/VectorImageLibrary.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockArt.h"
#include "playfield/sinkholes/ConnectSinkholesWithLine.h"
#include "playfield/sinkholes/SinkholeCollisionDelegate.h"
#include "playfield/sinkholes/SinkholeExitCollisionDelegate.h"

namespace carom {

namespace {


}  // namespace

CollisionDelegate* SinkholeTemplate::addEntrance(GameObject& colliderObject) {
  // The line waits, switched off, under the block, so it comes and goes with it.
  GameObject* lineObject = GameObject::create("sinkholeLine", colliderObject.transform());
  auto* line = lineObject->addComponent<LineRenderer>();
  line->startWidth = line->endWidth = 0.12f;
  // Keeps the line invisible until generateLine tweens the width up to lineThickness.
  line->widthMultiplier = 0.0f;
  line->startColor = Rgba{0.62f, 0.52f, 0.95f, 0.9f};
  line->endColor = Rgba{0.62f, 0.52f, 0.95f, 0.5f};
  line->sortingOrder = kLineOrder;
  auto* connector = lineObject->addComponent<ConnectSinkholesWithLine>();
  connector->line = line;

  auto* entrance = colliderObject.addComponent<SinkholeCollisionDelegate>();
  // The open art is whatever BlockArt gives for this block type; the closed art is a separate
  // library image.
  entrance->activatedSVG = BlockArt::spriteFor(BlockType::sinkHole);
  entrance->deactivatedSVG = Sprite::fromLibrary(SinkholeTemplate::kClosedArt);
  entrance->blockConnector = connector;
  return entrance;
}

CollisionDelegate* SinkholeTemplate::addExit(GameObject& colliderObject) {
  return colliderObject.addComponent<SinkholeExitCollisionDelegate>();
}

}  // namespace carom
