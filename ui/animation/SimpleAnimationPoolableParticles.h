#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimationParticleTrigger.h"

namespace carom {

// Plays particle events by key at a source transform when the play reaches a trigger time.
class SimpleAnimationPoolableParticles : public SimpleAnimationParticleTrigger {
 public:
  Ref<Transform> source;

 protected:
  std::optional<std::string> playKey(const std::string& key) override;
};

}  // namespace carom
