#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "ui/audio/AudioSourceController.h"

namespace carom {

class SoundController;

// Music, one track at a time: requests queue up and each crossfades over the one before it. Until
// the queue is activated only the latest request is kept and nothing plays.
class MusicCrossfadeQueue {
 public:
  explicit MusicCrossfadeQueue(SoundController& sound) : sound_(sound) {}

  void crossfadeToMusic(std::string_view key, float delay);
  void activate();
  void process();
  bool isActive() const { return active_; }
  bool hasQueued() const { return !queue_.empty(); }
  const std::deque<std::string>& queue() const { return queue_; }

  AudioSourceController* musicController() const { return musicController_.get(); }
  const std::string& currentMusicTrack() const { return currentMusicTrack_; }

 private:
  // Long tracks are rendered only when asked for: the request's delay gives the worker time.
  void renderAhead(const std::string& lowerKey) const;
  void fadeOutCurrentThenAdvance(AudioSourceController* old);
  void advance();

  SoundController& sound_;
  std::deque<std::string> queue_;
  std::string currentMusicTrack_;
  Ref<AudioSourceController> musicController_;
  bool active_ = false;
};

}  // namespace carom
