#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace carom {

class AudioClip;

// The game's sounds, made at start-up from the recipes in a folder (one *.json per sound), so
// no recorded audio ships. A broken recipe is skipped with a log line. Main thread.
class SoundBank {
 public:
  // Renders every recipe in the folder; returns how many clips were made.
  int loadFolder(const std::filesystem::path& folder);
  // None for an unknown name.
  std::shared_ptr<const AudioClip> clip(std::string_view name) const;
  const std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& clips() const { return clips_; }

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace carom
