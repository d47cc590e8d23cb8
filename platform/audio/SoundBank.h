#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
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
  // Sounds at least this long (music) are rendered ahead only when the game asks for them.
  static constexpr float kLongSound = 5.0f;

  SoundBank() = default;
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Reads every recipe in the folder; returns how many clips it holds.
  int loadFolder(const std::filesystem::path& folder);
  // None for an unknown name.
  std::shared_ptr<const AudioClip> clip(std::string_view name) const;
  const std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& clips() const { return clips_; }
  // Renders every clip shorter than kLongSound on a worker, the costliest first, so that no frame
  // waits for a sound the first time it plays. A clip asked for before the worker reached it
  // renders where it is asked.
  void renderInBackground();
  // Puts a clip first in the worker's queue: a music track asked for a moment before it plays
  // is ready when it starts, and tracks nobody plays take no memory.
  void renderSoon(std::shared_ptr<const AudioClip> clip);
  // Blocks until the worker has rendered everything queued so far.
  void waitForRendering();

 private:
  void startWorker();
  void work();

  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  // Seconds of notes to synthesise, per clip.
  std::vector<std::pair<float, std::shared_ptr<const AudioClip>>> renderCosts_;
  std::mutex queueMutex_;
  std::condition_variable queueChanged_;
  std::deque<std::shared_ptr<const AudioClip>> queue_;
  bool rendering_ = false;  // the worker holds a clip taken from the queue
  bool stopping_ = false;
  std::thread renderer_;
};

}  // namespace carom
