#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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

  void play();
  void stop();
  bool isPlaying() const;

  // Volume times the group chain.
  float effectiveVolume() const;
  void applyVolume();

 private:
  void releaseChunk();
  void prepareSamples(int startFrame);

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
  std::uint64_t startTicks_ = 0;
  Mix_Chunk* chunk_ = nullptr;
  std::vector<std::int16_t> rendered_;
};

}  // namespace carom
