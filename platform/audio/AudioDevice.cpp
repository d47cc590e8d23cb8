/*
 * Opens SDL_mixer's output, or stands in for it with a clock moved by hand, and lends channels to
 * sources. Sources register through attach(), and volume refreshes, pending starts and the virtual
 * mix are passed on to them from that list. The device does not own them, so each has to detach
 * before it goes. The mixing thread enters only through measure(), which is why peak_ is atomic.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PitchedStartCache.h"
#include "platform/log/Log.h"

namespace carom {

namespace {
constexpr int kChunkFrames = 1024;
constexpr int kInitialChannels = 16;
}  // namespace

AudioDevice::AudioDevice(Output output)
    : virtual_(output == Output::Virtual), pitchedStarts_(std::make_unique<PitchedStartCache>()) {
  if (virtual_) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(std::string("[AudioDevice] No audio: ") + SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  // No format changes allowed: SDL converts, so clips can be kept in one known format.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, kChunkFrames, nullptr, 0) != 0) {
    Log::warning(std::string("[AudioDevice] No audio: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  channelCount_ = Mix_AllocateChannels(kInitialChannels);
  // Pushed highest first, because channels are taken from the back: channel 0 is lent first.
  for (int channel = channelCount_ - 1; channel >= 0; --channel) freeChannels_.push_back(channel);
  Mix_SetPostMix(&AudioDevice::measure, this);
}

AudioDevice::~AudioDevice() {
  // A failed opening has already undone its own SDL set-up in the constructor, and a virtual
  // output made none.
  if (!open_) return;
  // Unhooked first, so the mixing thread stops calling measure() on an object that is going away.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double AudioDevice::now() const {
  return virtual_ ? virtualNow_ : static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

void AudioDevice::advance(double seconds) {
  if (virtual_ && seconds > 0.0) virtualNow_ += seconds;
}

std::vector<float> AudioDevice::mix(int frameCount) {
  std::vector<float> out(static_cast<std::size_t>(std::max(frameCount, 0)) * AudioClip::kChannels, 0.0f);
  // A real device gives silence of the requested length.
  if (!virtual_) return out;
  for (AudioSource* source : sources_) source->mixInto(out, virtualNow_);
  return out;
}

int AudioDevice::acquireChannel() {
  // Virtual channel numbers only count up and are not reused; they tell a source that it has a
  // channel, as -1 means none.
  if (virtual_) return channelCount_++;
  if (!open_) return -1;
  if (freeChannels_.empty()) {
    // Doubling from 16 to 32 adds channels 16 to 31, pushed so that 16 is lent next.
    const int grown = Mix_AllocateChannels(channelCount_ * 2);
    for (int channel = grown - 1; channel >= channelCount_; --channel) freeChannels_.push_back(channel);
    channelCount_ = grown;
  }
  const int channel = freeChannels_.back();
  freeChannels_.pop_back();
  return channel;
}

void AudioDevice::releaseChannel(int channel) {
  if (virtual_ || !open_ || channel < 0) return;
  // Halted before it is returned, so the next borrower does not inherit a running sound.
  Mix_HaltChannel(channel);
  freeChannels_.push_back(channel);
}

void AudioDevice::attach(AudioSource* source) { sources_.push_back(source); }

void AudioDevice::detach(AudioSource* source) { std::erase(sources_, source); }

void AudioDevice::refreshVolumes() {
  for (AudioSource* source : sources_) source->applyVolume();
}

void AudioDevice::startPending() {
  for (AudioSource* source : sources_) source->startPending();
}

void AudioDevice::recordPlayed(PlayedSound sound) {
  if (played_.size() == kPlayedKept) played_.pop_front();
  played_.push_back(std::move(sound));
}

void AudioDevice::measure(void* device, unsigned char* stream, int length) {
  const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
  int peak = 0;
  // length is in bytes, two to a sample: 4096 bytes hold 2048 samples.
  for (int i = 0; i < length / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  std::atomic<int>& stored = static_cast<AudioDevice*>(device)->peak_;
  int seen = stored.load();
  // A failed exchange reloads seen, so the loop ends once this peak is stored or one at least as
  // large is found.
  while (peak > seen && !stored.compare_exchange_weak(seen, peak)) {
  }
}

}  // namespace carom
