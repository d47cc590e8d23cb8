#pragma once

#include <string>

namespace carom {

// A bus sources are routed to. Its volume (0..1) multiplies its parent's. Owned by AudioMixer.
class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, AudioMixerGroup* parent) : name_(std::move(name)), parent_(parent) {}

  const std::string& name() const { return name_; }
  AudioMixerGroup* parent() const { return parent_; }
  float volume() const { return volume_; }
  void setVolume(float volume);
  // The gain a source routed here gets: this volume times every parent's.
  float effectiveVolume() const;

 private:
  std::string name_;
  AudioMixerGroup* parent_;
  float volume_ = 1.0f;
};

}  // namespace carom
