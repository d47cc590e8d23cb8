#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/StereoResampler.h"

struct Mix_Chunk;

namespace carom {

class AudioClip;
class AudioDevice;
class AudioMixerGroup;

// Plays one clip at a time on a channel of its own. Volume and pan apply at once, also while
// playing; pitch (by resampling), loop and start time apply at the next play(). Main thread.
class AudioSource {
 public:
  explicit AudioSource(AudioDevice& device);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  void setClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Seconds; 0 without a clip.
  float clipLength() const;

  void setVolume(float volume);  // 0..1
  float volume() const { return volume_; }
  void setPitch(float pitch);  // playback speed, 0.05..8
  float pitch() const { return pitch_; }
  void setPan(float pan);  // -1 left .. 1 right
  float pan() const { return pan_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }
  // Seconds into the clip: where the next play() starts, or the position while playing.
  void setTime(float seconds);
  float time() const;
  // None routes straight to the output. The group must outlive the source.
  void setGroup(AudioMixerGroup* group);
  AudioMixerGroup* group() const { return group_; }

  // On an open device the sound reaches the mixer when the device starts its pending sounds at the
  // end of the frame; it counts as playing from here on.
  void play();
  void stop();
  bool isPlaying() const;
  // Hands the last play() of this frame to the mixer: a source restarted many times in one frame
  // renders its clip once.
  void startPending();

  // Volume times the group chain.
  float effectiveVolume() const;
  void applyVolume();
  // A virtual output's mix: adds what this source sounds from the clock time `now` over the
  // length of `stereo` (interleaved frames) to it.
  void mixInto(std::vector<float>& stereo, double now) const;

 private:
  void releaseChunk();
  struct PendingStart {
    int startFrame = 0;
    float pitch = 1.0f;
    bool loop = false;
  };
  // Seconds of the clip played since play(), following the pitch.
  double playedSeconds() const;

  AudioDevice& device_;
  int channel_ = -1;
  std::shared_ptr<const AudioClip> clip_;
  std::shared_ptr<const AudioClip> playingClip_;  // kept while the mixer may read it
  AudioMixerGroup* group_ = nullptr;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float pan_ = 0.0f;
  bool loop_ = false;
  float startTime_ = 0.0f;
  double startedAt_ = 0.0;  // the device clock at play()
  bool virtualPlaying_ = false;
  std::optional<PendingStart> pending_;
  Mix_Chunk* chunk_ = nullptr;
  // The last resampled start in the device's format, read by the mixer while it plays; other
  // sources may play the same samples.
  std::shared_ptr<const RenderedSamples> rendered_;
};

}  // namespace carom
