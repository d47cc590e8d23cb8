/*
 * Forwards both boot passes to a single events controller, resolved afresh on each pass, and hands
 * control back through the completion callback.
 */
#include "meta/events/EventsControllerBooter.h"

#include "engine/logging/KDebug.h"
#include "meta/events/EventsController.h"

namespace carom {

EventsController* EventsControllerBooter::controller() {
  if (EventsController* set = itemToBoot.get()) return set;
  EventsController* found = EventsController::instance();
  if (found == nullptr) KDebug::LogError("[EventsControllerBooter] Cannot find EventsController to boot it.");
  return found;
}

void EventsControllerBooter::bootstrap(BootCompletion completion) {
  needsCompletion = true;
  if (EventsController* events = controller()) events->bootstrap();
  // Runs even when no controller was found, so a caller waiting for it is not left hanging.
  completion();
}

void EventsControllerBooter::bootstrapDidComplete(BootCompletion completion) {
  if (EventsController* events = controller()) events->bootstrapComplete();
  completion();
}

}  // namespace carom
