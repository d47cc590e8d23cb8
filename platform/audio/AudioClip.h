#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace carom {

// Decoded sound in the device's format: 16-bit stereo frames at AudioClip::kSampleRate.
// Immutable once made; shared by the sources that play it. A synthesised clip renders its samples
// the first time anything asks for them, so sounds nobody plays cost nothing at start-up, or
// earlier on a worker through prepare().
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  // Decodes a WAV or OGG file; none (with a log line) when it cannot be read. Needs an open AudioDevice.
  static std::shared_ptr<const AudioClip> load(const std::filesystem::path& path);
  // Mono samples in -1..1 at kSampleRate, clipped.
  static std::shared_ptr<const AudioClip> fromSamples(std::string name, std::span<const float> mono);

  // Mono samples in -1..1 from render, called once on first use or by prepare().
  static std::shared_ptr<const AudioClip> rendered(std::string name, std::function<std::vector<float>()> render);

  AudioClip(std::string name, std::vector<std::int16_t> frames);

  const std::string& name() const { return name_; }
  int frameCount() const { return static_cast<int>(samples().size() / kChannels); }
  float length() const { return static_cast<float>(frameCount()) / kSampleRate; }
  // Interleaved left/right samples.
  const std::vector<std::int16_t>& samples() const;
  // Renders a synthesised clip now unless it is rendered already; any thread.
  void prepare() const;

 private:
  static std::vector<std::int16_t> stereoFrom(std::span<const float> mono);

  std::string name_;
  mutable std::vector<std::int16_t> samples_;
  mutable std::function<std::vector<float>()> render_;
  mutable std::mutex renderMutex_;
  mutable std::atomic<bool> pending_{false};
};

}  // namespace carom
