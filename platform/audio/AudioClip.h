#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace carom {

// Decoded sound in the device's format: 16-bit stereo frames at AudioClip::kSampleRate.
// Immutable once made; shared by the sources that play it.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  // Decodes a WAV or OGG file; none (with a log line) when it cannot be read. Needs an open AudioDevice.
  static std::shared_ptr<const AudioClip> load(const std::filesystem::path& path);
  // Mono samples in -1..1 at kSampleRate, clipped.
  static std::shared_ptr<const AudioClip> fromSamples(std::string name, std::span<const float> mono);

  AudioClip(std::string name, std::vector<std::int16_t> frames);

  const std::string& name() const { return name_; }
  int frameCount() const { return static_cast<int>(samples_.size() / kChannels); }
  float length() const { return static_cast<float>(frameCount()) / kSampleRate; }
  // Interleaved left/right samples.
  const std::vector<std::int16_t>& samples() const { return samples_; }

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
};

}  // namespace carom
