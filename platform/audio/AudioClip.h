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

// Decoded sound as 16-bit frames at AudioClip::kSampleRate: mono when synthesised (the sources
// spread it over the device's kChannels as they start it), stereo when decoded from a file.
// Immutable once made; shared by the sources that play it. A synthesised clip knows its length
// from the start and renders its samples the first time anything asks for them, so sounds nobody
// plays cost nothing at start-up, or earlier on a worker through prepare().
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  // The device's channels.
  static constexpr int kChannels = 2;

  // Decodes a WAV or OGG file; none (with a log line) when it cannot be read. Needs an open AudioDevice.
  static std::shared_ptr<const AudioClip> load(const std::filesystem::path& path);
  // Mono samples in -1..1 at kSampleRate, clipped.
  static std::shared_ptr<const AudioClip> fromSamples(std::string name, std::span<const float> mono);

  // frameCount mono samples in -1..1 from render, called once on first use or by prepare().
  static std::shared_ptr<const AudioClip> rendered(std::string name, int frameCount,
                                                   std::function<std::vector<float>()> render);

  // Interleaved samples of `channels` (1 or 2) each.
  AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frameCount() const { return frameCount_; }
  float length() const { return static_cast<float>(frameCount()) / kSampleRate; }
  // Interleaved samples, channels() to a frame; a synthesised clip renders them now if no one has.
  const std::vector<std::int16_t>& samples() const;
  // Renders a synthesised clip now unless it is rendered already; any thread.
  void prepare() const;
  bool isRendered() const { return !pending_.load(std::memory_order_acquire); }

 private:
  static std::vector<std::int16_t> sixteenBitFrom(std::span<const float> mono);

  std::string name_;
  int channels_ = 1;
  int frameCount_ = 0;
  mutable std::vector<std::int16_t> samples_;
  mutable std::function<std::vector<float>()> render_;
  mutable std::mutex renderMutex_;
  mutable std::atomic<bool> pending_{false};
};

}  // namespace carom
