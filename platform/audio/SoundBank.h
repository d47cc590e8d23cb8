#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace carom {

class AudioClip;

// The game's sounds, made from the recipes in a folder (one *.json per sound), so no recorded
// audio ships. Recipes are read at load and each is rendered when first played. A broken recipe
// is skipped with a log line. Main thread.
class SoundBank {
 public:
  // Reads every recipe in the folder; returns how many clips it holds.
  int loadFolder(const std::filesystem::path& folder);
  // None for an unknown name.
  std::shared_ptr<const AudioClip> clip(std::string_view name) const;
  const std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& clips() const { return clips_; }

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace carom
