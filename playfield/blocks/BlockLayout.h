#pragma once

#include "engine/scheduling/AnimationHelper.h"
#include "levels/kinds/BlockType.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "playfield/blocks/BlockGeometry.h"

namespace carom {

class BlockController;

// A block's cell and its share of the row moves: where a move starts and ends, which curve it
// follows, when an anchor moves two rows, and the jump onto the character from the last row. The
// board prepares every block, hands each the move's progress every frame, then finishes it.
class BlockLayout : public Component {
 public:
  static constexpr float lowBlockAnimationTriggerTime = 0.85f;
  static constexpr float kLandingOffsetX = 1.5f;
  static constexpr float kLandingJitterX = 0.15f;

  BlockType blockType = BlockType::none;
  int rowInPlayfield = 0;
  int columnSpawnedIn = 0;
  int rowIndex = 0;
  bool blockIsActive = false;
  AnimationCurve advanceRowCurve = AnimationCurve::linear();
  AnimationCurve doubleAdvanceRowCurve = AnimationCurve::linear();
  AnimationCurve advanceOntoPlayerXCurve = AnimationCurve::linear();
  AnimationCurve advanceOntoPlayerYCurve = AnimationCurve::linear();
  int advanceMultiplier = 1;
  bool advancingOnPlayer = false;
  float startPositionX = 0, startPositionY = 0, endPositionX = 0, endPositionY = 0;
  bool hasAdvancedOnce = false;
  Vector3 thePosition;
  bool jumpOnPlayerEffects = false;
  Vector3 targetPos;

  void appearAtColumn(int column, bool keepAdvancedOnce, bool isEffectPlacement);
  void prepareAdvance(float spacing = BlockGeometry::kSpacing, Vector3 zero = BlockGeometry::kZero);
  void prepareRetreat(float spacing = BlockGeometry::kSpacing, Vector3 zero = BlockGeometry::kZero);
  void advance(float progress);
  // The jump onto the character over the seconds; the trigger (may be empty) runs at the impact.
  void advanceOntoPlayer(float duration, std::function<void()> trigger);
  void finishAdvancePart1(int direction) { rowInPlayfield += direction * advanceMultiplier; }
  void finishAdvancePart2(int direction);
  bool inLastRow() const;
  int liveColumn() const;
  bool isAbleToAdvanceFaster() const;
  void updateAdvanceMultplier() { advanceMultiplier = isAbleToAdvanceFaster() ? 2 : 1; }
  void resetAdvanceMultiplier() { advanceMultiplier = 1; }
  bool isThereABlockBelow() const;
  bool blockIsSolid() const;
  void setSVGSortingOrder(const char* sortingLayerName);
  void resetAdvanceOnPlayerParameters();
  // Hands the block back to the board as destroyed by the player.
  void forceDestroyBlock();
  // The controller beside it, looked up again while none was found.
  BlockController* controller();

 protected:
  void awake() override;

 private:
  void snapToColumn(float spacing, Vector3 zero);
  void jumpStep(float progress, const std::function<void()>& trigger);

  Ref<BlockController> controller_;
  const AnimationCurve* advanceRowCurveToUse_ = nullptr;
  AnimationHelper::Handle jump_;
};

}  // namespace carom
