#pragma once

#include <memory>

#include "platform/audio/AudioSource.h"

namespace carom {

class AudioClip;
class AudioDevice;
class AudioMixerGroup;

// One looping music track at a time; a new track cross-fades with the old over the time
// given. Fades run on real time through update(unscaled seconds). Main thread.
class MusicPlayer {
 public:
  MusicPlayer(AudioDevice& device, AudioMixerGroup* group);

  // The same track again keeps playing; none fades the music out.
  void play(std::shared_ptr<const AudioClip> track, float crossFadeSeconds);
  void stop(float fadeSeconds) { play(nullptr, fadeSeconds); }
  void update(float unscaledSeconds);

  // The track fading in or playing; none when silent or fading out only.
  const AudioClip* current() const;
  // The volume a track plays at now (fade times music volume); 0 when it is not playing.
  float trackVolume(const AudioClip& track) const;
  // Volume of the music at full fade (0..1).
  void setVolume(float volume);

 private:
  struct Voice {
    explicit Voice(AudioDevice& device) : source(device) {}
    AudioSource source;
    float fade = 0.0f;  // 0..1 of the music volume
    float target = 0.0f;
  };

  void applyFade(Voice& voice);

  Voice voices_[2];
  int active_ = 0;
  float fadeSpeed_ = 0.0f;  // fade units per second; 0 means at once
  float volume_ = 1.0f;
};

}  // namespace carom
