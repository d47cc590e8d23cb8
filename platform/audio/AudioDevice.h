#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio/PlayedSound.h"

namespace carom {

class AudioSource;
class PitchedStartCache;

// The open audio output (SDL2_mixer), its channels and the sources using them. Headless runs
// set SDL_AUDIODRIVER=dummy: the mix still runs in real time, into nothing. When the device
// cannot open, everything still works silently and isOpen() says so. Main thread only, except
// the output peak, which the mixing thread writes.
//
// A virtual output opens no device: its clock moves only by advance(), and mix() renders what
// plays into a buffer, so tests hear exactly what a scene played, independent of real time.
class AudioDevice {
 public:
  static constexpr std::size_t kPlayedKept = 256;
  enum class Output { Device, Virtual };

  explicit AudioDevice(Output output = Output::Device);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool isOpen() const { return open_; }
  bool isVirtual() const { return virtual_; }

  // Seconds on the output's clock: real time, or the virtual clock.
  double now() const;
  // Virtual output only: moves the clock on (the audio system does, by each frame's real time).
  void advance(double seconds);
  // Virtual output only: interleaved stereo samples (-1..1) of the next frameCount frames as the
  // playing sources will sound from the clock's time on. The clock stays where it is.
  std::vector<float> mix(int frameCount);

  // Channels are lent to sources for their lifetime; -1 when the device is closed.
  int acquireChannel();
  void releaseChannel(int channel);
  void attach(AudioSource* source);
  void detach(AudioSource* source);
  // Re-applies every source's volume, after a mixer group changed.
  void refreshVolumes();
  // Hands the sounds played since the last call to the mixer (the audio system does, each frame).
  void startPending();
  // The pitched starts the sources rendered lately, shared by every source that plays one again.
  PitchedStartCache& pitchedStarts() { return *pitchedStarts_; }

  void recordPlayed(PlayedSound sound);
  // The last kPlayedKept starts, oldest first.
  const std::deque<PlayedSound>& played() const { return played_; }
  void clearPlayed() { played_.clear(); }

  // The largest absolute sample (0..32767) mixed to the output since the last reset.
  int outputPeak() const { return peak_.load(); }
  void resetOutputPeak() { peak_.store(0); }

 private:
  static void measure(void* device, unsigned char* stream, int length);

  bool open_ = false;
  bool virtual_ = false;
  double virtualNow_ = 0.0;
  int channelCount_ = 0;
  std::vector<int> freeChannels_;
  std::vector<AudioSource*> sources_;
  std::deque<PlayedSound> played_;
  std::atomic<int> peak_{0};
  std::unique_ptr<PitchedStartCache> pitchedStarts_;
};

}  // namespace carom
