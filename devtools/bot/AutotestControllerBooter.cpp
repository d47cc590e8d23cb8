#include "devtools/bot/AutotestControllerBooter.h"

#include "devtools/bot/AutotestController.h"
#include "devtools/screencap/AutotestScreenCapture.h"
#include "engine/logging/KDebug.h"
#include "platform/core/Objects.h"

namespace carom {

void AutotestControllerBooter::bootstrap(BootCompletion completion) {
  controller_ = Ref<AutotestController>(findObjectOfType<AutotestController>(true));
  if (!controller_) KDebug::LogError("[AutotestControllerBooter] Cannot find AutotestController to boot it.");
  completion();
}

void AutotestControllerBooter::bootstrapDidComplete(BootCompletion completion) {
  if (AutotestController* controller = controller_.get()) controller->bootstrapDidComplete();
  if (auto* capture = findObjectOfType<AutotestScreenCapture>(true)) capture->bootstrapDidComplete();
  completion();
  controller_ = Ref<AutotestController>();
}

}  // namespace carom
