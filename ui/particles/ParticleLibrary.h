#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "ui/particles/ParticleEvent.h"

namespace carom {

// The loaded particle library: the game's particle events in library order.
class ParticleLibrary : public Component {
 public:
  std::vector<ParticleEvent> events;
};

}  // namespace carom
