#pragma once

#include <vector>

#include "engine/slots/ServiceSlot.h"
#include "platform/render/Rgba.h"

namespace carom {

class Transform;

// The colours of the block standing at a transform, for debris that takes its block's colours.
// The playfield installs its own; the neutral one logs once and answers no colours.
class ParticleSourceColours : public ServiceSlot<ParticleSourceColours> {
 public:
  virtual ~ParticleSourceColours() = default;
  virtual std::vector<Rgba> coloursAt(const Transform& source);
};

}  // namespace carom
