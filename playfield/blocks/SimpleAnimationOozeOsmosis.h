#pragma once

#include <memory>

#include "foundation/grid/Vector2i.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

class BlockController;
class Material;
class SpriteRenderer;

// The bulge of an ooze block toward the cell it spreads into (or, on a new ooze, from its parent):
// its two renderers take the deforming material, aimed at the neighbouring cell, and the track's
// curves drive the stretch, the swap to the bulging sprite and the drawing order.
class SimpleAnimationOozeOsmosis : public SimpleAnimation {
 public:
  static constexpr const char* kDeformDirection = "_DeformDirection";
  static constexpr const char* kDeformTranslate = "_DeformTranslate";
  static constexpr const char* kDeformRoundness = "_DeformRoundness";
  static constexpr const char* kPinchScalar = "_PinchScalar";
  static constexpr const char* kDeformAmplification = "_DeformAmplification";

  Ref<SpriteRenderer> targetSVGRenderer;
  Ref<SpriteRenderer> translucentSVGRenderer;
  Ref<SimpleAnimator> myAnimator;
  Sprite standardOoze;
  Sprite buldgeOoze;
  std::shared_ptr<Material> oozeMaterial;
  float translateDir = 0.0f;
  float pinchScalar = 0.25f;
  int deformRoundness = 2;
  AnimationCurve osmosisStrectch;
  AnimationCurve SVGSwap;
  AnimationCurve sortingOrder;
  bool setVector = true;
  Vector2i stretchVector{0, 1};
  bool isDirectionSet = false;

  // Whole cells, x to the right and y upward.
  void SetMyDirection(Vector2i direction);
  void moveToTime(float time) override;
  void reset();

 private:
  BlockController* ooze();

  Ref<BlockController> block_;
  std::shared_ptr<Material> oozeMaterialInstance_;
};

}  // namespace carom
