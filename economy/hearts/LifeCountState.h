#pragma once

#include <optional>

namespace carom {

// The hearts as stored under "lfct", a list in this order (the order is the format): the elapsed
// seconds of the regeneration period, the hearts left, the extra heart, then, only while infinite
// hearts run, that stretch's duration and elapsed seconds. The stretch is read only from a list of
// exactly five items. Main thread only.
struct LifeCountState {
  static constexpr const char* gameStateKey = "lfct";
  static constexpr int kMissingLivesLeft = 5;

  struct InfiniteStretch {
    float durationSeconds = 0.0f;
    float elapsedSeconds = 0.0f;
  };

  float regenerationElapsed = 0.0f;
  int livesLeft = kMissingLivesLeft;
  int extraLife = 0;
  std::optional<InfiniteStretch> infinite;

  // A missing or short list reads as 5 hearts, no extra heart, a fresh period and no stretch.
  static LifeCountState load();
  // Stores the list without forcing a disk write; the state store writes it at its next check.
  void save() const;
};

}  // namespace carom
