#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class BlockController;

// Clip moments of a block's effects: a keyed particle effect at this object, the end of a
// polymorph, a developer log line.
class PlayEffectFromAnimationClip : public Component {
 public:
  Ref<BlockController> blockController;  // found among the parents when unset

  void playParticleEventAtSource(const std::string& key);
  // Without a block among the parents it logs and does nothing.
  void finishPolymorphAnimation();
  void debugLog(const std::string& message);

 protected:
  void awake() override;
};

}  // namespace carom
