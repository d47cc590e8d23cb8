/*
 * Drives material floats on two renderers from four curves in one call. Each curve has its own key
 * count, so one with too few keys leaves its property alone while the others still run.
 */
#include "ui/animation/SimpleAnimationSepcialSandWaterfall.h"

#include "platform/render/Material.h"

namespace carom {

void SimpleAnimationSepcialSandWaterfall::moveToTime(float time) {
  // Handled apart from the waterfall, so the block still dissolves when there is no waterfall
  // renderer.
  if (SpriteRenderer* block = sandBlockRenderer.get()) {
    if (animates(blockDissolveCurve, blockDissolveCurveKeysLength)) {
      block->material().setFloat("_CutOff", blockDissolveCurve.evaluate(time));
    }
  }
  MeshRenderer* waterfall = sandWaterfallRenderer.get();
  // Only waterfall properties follow, so returning here skips nothing of the block's.
  if (waterfall == nullptr) return;
  if (animates(sandWaterfallBaseCutOff, sandWaterfallBaseCutOffKeysLength)) {
    waterfall->material().setFloat("_BaseCutoff", sandWaterfallBaseCutOff.evaluate(time));
  }
  if (animates(sandWaterfallTopCutOff, sandWaterfallTopCutOffKeysLength)) {
    waterfall->material().setFloat("_TopCutoff", sandWaterfallTopCutOff.evaluate(time));
  }
  if (animates(sandWaterfallAlpha, sandWaterfallAlphaKeysLength)) {
    waterfall->material().setFloat("_Alpha", sandWaterfallAlpha.evaluate(time));
  }
}

}  // namespace carom
