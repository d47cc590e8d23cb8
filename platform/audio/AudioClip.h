#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace carom {

// Decoded sound in the device's format: 16-bit stereo frames at AudioClip::kSampleRate.
// Immutable once made; shared by the sources that play it. A synthesised clip renders its samples
// the first time anything asks for them, so sounds nobody plays cost nothing at start-up.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  // Decodes a WAV or OGG file; none (with a log line) when it cannot be read. Needs an open AudioDevice.
  static std::shared_ptr<const AudioClip> load(const std::filesystem::path& path);
  // Mono samples in -1..1 at kSampleRate, clipped.
  static std::shared_ptr<const AudioClip> fromSamples(std::string name, std::span<const float> mono);

  // Mono samples in -1..1 from render, called once on first use (main thread).
  static std::shared_ptr<const AudioClip> rendered(std::string name, std::function<std::vector<float>()> render);

  AudioClip(std::string name, std::vector<std::int16_t> frames);

  const std::string& name() const { return name_; }
  int frameCount() const { return static_cast<int>(samples().size() / kChannels); }
  float length() const { return static_cast<float>(frameCount()) / kSampleRate; }
  // Interleaved left/right samples.
  const std::vector<std::int16_t>& samples() const;

 private:
  static std::vector<std::int16_t> stereoFrom(std::span<const float> mono);

  std::string name_;
  mutable std::vector<std::int16_t> samples_;
  mutable std::function<std::vector<float>()> render_;
};

}  // namespace carom
