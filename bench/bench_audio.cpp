// Audio costs on the main thread: starting a pitched voice (the clip is resampled then), starting
// a music track, and synthesising the shipped sounds at start-up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/StereoResampler.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

std::shared_ptr<const AudioClip> tone(float seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] =
        0.4f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / AudioClip::kSampleRate);
  }
  return AudioClip::fromSamples("tone", samples);
}

// Ten voices started at random pitches, as a burst of hits does.
void BM_StartTenPitchedVoices(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  AudioDevice device;
  const auto clip = tone(0.5f);
  std::vector<std::unique_ptr<AudioSource>> voices;
  for (int i = 0; i < 10; ++i) {
    voices.push_back(std::make_unique<AudioSource>(device));
    voices.back()->setClip(clip);
    voices.back()->setPitch(state.range(0) ? 0.8f + 0.04f * static_cast<float>(i) : 1.0f);
  }
  for (auto _ : state) {
    for (auto& voice : voices) voice->play();
  }
}
BENCHMARK(BM_StartTenPitchedVoices)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A music track's start: its mono samples spread to the device's stereo at the clip's own speed,
// and, for comparison, at a pitch that resamples.
void BM_StartMusicTrack(benchmark::State& state) {
  const auto clip = tone(12.0f);
  const float pitch = state.range(0) ? 1.05f : 1.0f;
  RenderedSamples out;
  for (auto _ : state) {
    StereoResampler::render(*clip, 0, pitch, false, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_StartMusicTrack)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseShippedSounds(benchmark::State& state) {
  for (auto _ : state) {
    SoundBank bank;
    bank.loadFolder(Files::contentFolder() / "sounds");
    for (const auto& [name, clip] : bank.clips()) benchmark::DoNotOptimize(clip->samples().data());
  }
}
BENCHMARK(BM_SynthesiseShippedSounds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace carom
