#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class RawImage;

// Plays a particle effect over the whole map into its image each time it is enabled; the image shows
// only while an effect plays.
class MapFullScreenParticles : public Component {
 public:
  Ref<RawImage> particleRenderer;
  std::string mapEffectParticleKey;
  // The running effect's id.
  std::string particleID;

 protected:
  void onEnable() override;
};

}  // namespace carom
