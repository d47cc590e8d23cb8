/*
 * Sends both entry points through show, which remembers the last picture assigned.
 */
#include "ui/animation/SimpleAnimationSVGUISwap.h"

namespace carom {

void SimpleAnimationSVGUISwap::show(Showing picture) {
  Image* image = targetImage.get();
  // A missing image leaves showing unchanged, so the picture is still assigned once there is an
  // image.
  if (image == nullptr || showing == picture) return;
  image->sprite = picture == Showing::Swap ? swapSVGImage : defaultSVGImage;
  showing = picture;
}

void SimpleAnimationSVGUISwap::moveToFront() {
  // Covers a curve with too few keys, where moveToTime returns without choosing a picture.
  show(Showing::Default);
  moveToTime(0.0f);
}

void SimpleAnimationSVGUISwap::moveToTime(float time) {
  if (!animates(activationCurve, activationCurveKeysLength)) return;
  show(activationCurve.evaluate(time) < 0.5f ? Showing::Default : Showing::Swap);
}

}  // namespace carom
