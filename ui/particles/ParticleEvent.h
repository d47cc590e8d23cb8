#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace carom {

// One entry of the particle library: the key callers play it by, and the inactive template
// object (carrying a PoolableParticleSystem) that pooled copies are made from.
struct ParticleEvent {
  std::string eventID;
  Ref<GameObject> system_;
};

}  // namespace carom
