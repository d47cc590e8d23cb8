/*
 * Two pointer handlers that log: one reports clicks, the other passes a press straight to its
 * spinner's tryTap().
 */
#include "devtools/widgets/TapLoggers.h"

#include "devtools/widgets/SpinningFilledImage.h"
#include "engine/logging/KDebug.h"

namespace carom {

void TapTester::onPointerClick(PointerEventData&) { KDebug::Log("Tapped!"); }

void TapToTryHit::onPointerDown(PointerEventData&) {
  KDebug::Log("BOMOSKOKSODKF");
  // Acts on the press, not the completed click, so the tap is judged at the moment of touch.
  if (SpinningFilledImage* spin = spinner.get()) spin->tryTap();
}

}  // namespace carom
