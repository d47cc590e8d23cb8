#pragma once

#include <string>

#include "engine/boot/BootableComponent.h"
#include "engine/core/ClassName.h"
#include "engine/logging/KDebug.h"
#include "platform/core/Objects.h"
#include "platform/core/Ref.h"

namespace carom {

// The booter convention: a boot-chain member that starts one controller. It takes the controller
// from itemToBoot when the scene sets it, else from the controller's single instance, else from a
// scene search; calls the controller's bootstrap(), then completes. When no controller is found it
// logs "[Booter] Cannot find Controller to boot it." and does not complete, so the start-up stops
// there. Controllers with a bootstrapDidComplete() get it forwarded in the second pass.
template <class Controller>
class ControllerBooter : public BootableComponent {
 public:
  Ref<Controller> itemToBoot;

  void bootstrap(BootCompletion completion) override {
    Controller* controller = findController();
    if (controller == nullptr) return;
    controller->bootstrap();
    completion();
  }

  void bootstrapDidComplete(BootCompletion completion) override {
    if constexpr (requires(Controller & c) { c.bootstrapDidComplete(); }) {
      Controller* controller = findController();
      if (controller == nullptr) return;
      controller->bootstrapDidComplete();
    }
    completion();
  }

 private:
  Controller* findController() {
    if (Controller* set = itemToBoot.get()) return set;
    Controller* found = nullptr;
    if constexpr (requires { Controller::instance(); }) {
      found = Controller::instance();
    }
    if (found == nullptr) found = findObjectOfType<Controller>();
    if (found == nullptr) {
      KDebug::LogError("[" + className(typeid(*this)) + "] Cannot find " + className<Controller>() + " to boot it.");
    }
    return found;
  }
};

}  // namespace carom
