#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "levels/kinds/BlockType.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class BlockController;
class GameObject;
class SpriteRenderer;

// A jelly block shows the kind it holds inside, and the jelly fades and shrinks as it loses hit
// points.
class JellyBlock : public Component {
 public:
  Ref<SpriteRenderer> blockRenderer;
  AnimationCurve hpToAlphaCurve = AnimationCurve::linear();
  Ref<GameObject> visuals;
  AnimationCurve hpToScaleCurve = AnimationCurve::linear();
  Ref<SpriteRenderer> silhouetteRenderer;
  AnimationCurve hpToSilhouetteScaleCurve = AnimationCurve::linear();
  int startingHitpoints = 0;

  void SetupSilhouette(BlockType kind, float angle);
  void UpdateJelly(const BlockController& block);
  // The held kind stays inside until the jelly breaks.
  void ExposeInternalBlock() {}

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Ref<BlockController> thisBlock_;
  NotificationSubscription blockHit_;
};

}  // namespace carom
