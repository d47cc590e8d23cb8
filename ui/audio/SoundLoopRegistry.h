#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Ref.h"
#include "ui/audio/AudioSourceController.h"

namespace carom {


// Running loops by loop id (any case). Each keeps the key it was started with: a voice taken for
// another event since then is left alone when the loop stops, and is played afresh when it restarts.
class SoundLoopRegistry {
 public:
  struct Loop {
    Ref<AudioSourceController> source;
    std::string lowerKey;
    // The voice still holds the loop's event.
    bool holdsItsEvent() const;
  };

  void add(std::string_view loopId, AudioSourceController* source);
  bool contains(std::string_view loopId) const;
  const Loop* find(std::string_view loopId) const;
  // Stops the loop's voice when it still plays the loop, and forgets the id; false when unknown.
  bool stop(std::string_view loopId);
  void forEach(const std::function<void(const std::string& loopId, const Loop&)>& visit) const;

 private:
  std::unordered_map<std::string, Loop> loops_;
};

}  // namespace carom
