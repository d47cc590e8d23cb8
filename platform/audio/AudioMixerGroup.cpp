/*
 * Clamps a group's volume and multiplies it up the parent chain: 0.5 under 0.4 gives 0.2.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <algorithm>

namespace carom {

void AudioMixerGroup::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

float AudioMixerGroup::effectiveVolume() const {
  float gain = volume_;
  for (const AudioMixerGroup* group = parent_; group != nullptr; group = group->parent()) gain *= group->volume();
  return gain;
}

}  // namespace carom
