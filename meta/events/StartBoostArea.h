#pragma once

#include "engine/slots/ServiceSlot.h"

namespace carom {

class GameObject;

// The boost toggles an event's start screen shows, which the level screens own. The neutral form
// shows none and queues none.
class StartBoostArea : public ServiceSlot<StartBoostArea> {
 public:
  virtual ~StartBoostArea() = default;
  // Draws the toggles under the area for a start without a level yet.
  virtual void boot(GameObject& area) { (void)area; }
  virtual void refresh(GameObject& area) { (void)area; }
  // The boosts toggled on under the area become the next level's starting boosts.
  virtual void queueToggledOn(GameObject& area) { (void)area; }
};

}  // namespace carom
