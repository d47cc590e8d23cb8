#pragma once

#include <functional>
#include <vector>

#include "platform/render/Rgba.h"

namespace carom {

class Transform;

// The colours of the block standing at a transform, for debris that takes its block's colours.
// The playfield installs the lookup; with none installed it logs once and answers no colours.
class ParticleSourceColours {
 public:
  using Lookup = std::function<std::vector<Rgba>(const Transform& source)>;

  static void install(Lookup lookup);
  static std::vector<Rgba> coloursAt(const Transform& source);
};

}  // namespace carom
