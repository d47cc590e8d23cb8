#pragma once

namespace carom {

class Transform;

// The events' screens under the interface root: the events list with its row template, the event
// callout and the introduction of the events.
class EventsScreensBuilder {
 public:
  static void build(Transform* interfaceRoot);
};

}  // namespace carom
