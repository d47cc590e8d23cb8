#pragma once

namespace carom {

class EventsControllerBooter;

// The events controller as the game's scene sets it up: the shipped event map templates and picture
// libraries, and the booter that puts it in the boot chain.
class EventsScene {
 public:
  static EventsControllerBooter* booter();
};

}  // namespace carom
