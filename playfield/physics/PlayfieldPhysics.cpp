#include "playfield/physics/PlayfieldPhysics.h"

#include "platform/physics/PhysicsLayers.h"

namespace carom {

void PlayfieldPhysics::applyLayers(PhysicsLayers& layers) {
  layers.setName(kDefaultLayer, "Default");
  layers.setName(kBallLayer, "Ball");
  layers.setName(kBlockLayer, "Block");
  layers.setName(kWallLayer, "Wall");
  layers.setName(kLowerEdgeLayer, "LowerEdge");
  layers.setName(kPassThroughLayer, "PassThrough");
  layers.setName(kCapturedBallLayer, "CapturedBall");
  layers.setName(kTreasureLayer, "Treasure");
  layers.setName(kSinkholeOpenLayer, "SinkholeOpen");
  layers.setName(kSinkholeClosedLayer, "SinkholeClosed");
  layers.setName(kFallingBlockLayer, "FallingBlock");
  layers.setName(kInsertingBlockLayer, "InsertingBlock");

  layers.setCollides(kBallLayer, kBallLayer, false);
  for (int only : {kCapturedBallLayer, kTreasureLayer}) {
    for (int layer = 0; layer < PhysicsLayers::kCount; ++layer)
      layers.setCollides(only, layer, layer == kLowerEdgeLayer);
  }
  for (int none : {kFallingBlockLayer, kInsertingBlockLayer}) {
    for (int layer = 0; layer < PhysicsLayers::kCount; ++layer) layers.setCollides(none, layer, false);
  }
}

}  // namespace carom
