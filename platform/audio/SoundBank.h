#pragma once

#include <filesystem>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace carom {

class AudioClip;

// The game's sounds, made from the recipes in a folder (one *.json per sound), so no recorded
// audio ships. Recipes are read at load and each is rendered when first played, or ahead of that
// on a worker. A broken recipe is skipped with a log line. Main thread.
class SoundBank {
 public:
  SoundBank() = default;
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Reads every recipe in the folder; returns how many clips it holds.
  int loadFolder(const std::filesystem::path& folder);
  // None for an unknown name.
  std::shared_ptr<const AudioClip> clip(std::string_view name) const;
  const std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& clips() const { return clips_; }
  // Renders every clip on a worker, the costliest recipes first, so that no frame waits for a
  // long sound such as a music track the first time it plays. A clip asked for before the worker reached it renders where
  // it is asked.
  void renderInBackground();

 private:
  void stopRendering();

  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  // Seconds of notes to synthesise, per clip.
  std::vector<std::pair<float, std::shared_ptr<const AudioClip>>> renderCosts_;
  std::thread renderer_;
  std::atomic<bool> stopRendering_{false};
};

}  // namespace carom
