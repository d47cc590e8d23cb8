#pragma once

#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/EngineSystem.h"

namespace carom {

// The game's sound: the output device, the mixer with "Music" and "Effects" under "Master", and
// the synthesised sounds of the content folder's "sounds". Mixer
// snapshots and music fades advance on unscaled time after each frame's update; the sounds a frame
// played reach the output at its end. Headless runs
// use SDL's dummy audio driver; a virtual output keeps its clock in step with the frames instead,
// for tests. One at a time; main thread only.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(bool headless = true, AudioDevice::Output output = AudioDevice::Output::Device);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* current();

  AudioDevice& device() { return *device_; }
  AudioMixer& mixer() { return mixer_; }
  SoundBank& sounds() { return sounds_; }

  void afterUpdate() override;
  // Sounds played during the frame start together at its end.
  void present() override;

 private:
  std::unique_ptr<AudioDevice> device_;
  AudioMixer mixer_;
  SoundBank sounds_;
};

}  // namespace carom
