#pragma once

#include "engine/boot/BootableComponent.h"
#include "platform/core/Ref.h"

namespace carom {

class EventsController;

// Boots the events controller: its commands in the first pass, before the configuration runs the
// lines; the saved current event and the checks of what the lines defined in the second.
class EventsControllerBooter : public BootableComponent {
 public:
  // Scene data; when empty, the scene's EventsController.
  Ref<EventsController> itemToBoot;

  EventsControllerBooter() { needsCompletion = true; }
  void bootstrap(BootCompletion completion) override;
  void bootstrapDidComplete(BootCompletion completion) override;

 private:
  EventsController* controller();
};

}  // namespace carom
