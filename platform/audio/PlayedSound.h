#pragma once

#include <string>

namespace carom {

// One start of a source, as the device saw it: what tests and diagnostics read back.
struct PlayedSound {
  std::string clip;
  std::string group;             // empty when routed straight to the output
  float volume = 1.0f;           // the source's own volume
  float effectiveVolume = 1.0f;  // after the group chain: 0 is silent
  float pitch = 1.0f;
  float pan = 0.0f;
  bool loop = false;
  float startTime = 0.0f;  // seconds into the clip
};

}  // namespace carom
