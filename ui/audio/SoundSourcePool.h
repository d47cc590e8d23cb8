#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "ui/audio/AudioSourceController.h"

namespace carom {


// The fixed pool of voices every sound and music track plays on, and the choice of the next one:
// an idle voice by a rotating search, else the oldest voice that may be cut, else the first.
class SoundSourcePool {
 public:
  std::vector<Ref<AudioSourceController>> effectSources;
  int currentIndex = 0;

  // A voice for a new event, stopped when it was busy, its SoundIsOn set to soundIsOn; none (logged)
  // when the pool is empty or its first entry is gone.
  AudioSourceController* nextController(bool soundIsOn);

  // Playing voices that hold this key (any case).
  int playingCount(std::string_view key) const;
  bool anyPlayingWithPrefix(std::string_view lowerPrefix) const;

  static bool isMusicKey(std::string_view lowerKey);
  // Never cut for a new sound: music, and ambience loops.
  static bool isCullable(std::string_view lowerKey);
};

}  // namespace carom
