/*
 * Finds the bot's controller and the failure capture on the first boot pass and starts them on the
 * second, which relies on the references the first one stored. Each pass calls its completion
 * whether or not the objects were found.
 */
#include "devtools/bot/AutotestControllerBooter.h"

#include "devtools/bot/AutotestController.h"
#include "devtools/capture/AutotestGifCapture.h"
#include "devtools/screencap/AutotestScreenCapture.h"
#include "engine/logging/KDebug.h"
#include "platform/core/Objects.h"

namespace carom {

void AutotestControllerBooter::bootstrap(BootCompletion completion) {
  controller_ = Ref<AutotestController>(findObjectOfType<AutotestController>(true));
  if (!controller_) KDebug::LogError("[AutotestControllerBooter] Cannot find AutotestController to boot it.");
  gifCapture_ = Ref<AutotestGifCapture>(findObjectOfType<AutotestGifCapture>(true));
  if (!gifCapture_) KDebug::LogError("[AutotestControllerBooter] Cannot find AutotestGifCapture to boot it.");
  completion();
}

// The screen capture is looked up only here, and unlike the other two its absence is not logged.
// The references are dropped after completion, as nothing here uses them once both passes are
// done.
void AutotestControllerBooter::bootstrapDidComplete(BootCompletion completion) {
  if (AutotestController* controller = controller_.get()) controller->bootstrapDidComplete();
  if (auto* capture = findObjectOfType<AutotestScreenCapture>(true)) capture->bootstrapDidComplete();
  if (AutotestGifCapture* capture = gifCapture_.get()) capture->bootstrapDidComplete();
  completion();
  controller_ = Ref<AutotestController>();
  gifCapture_ = Ref<AutotestGifCapture>();
}

}  // namespace carom
