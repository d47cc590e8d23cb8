#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace carom {

// The stars earned on every main-map level as dense bits: five slots per level, 31 bits per word
// (bit 31 unused). Stored as a state list: the word count, then each word as a signed integer.
// Main thread.
class StarsCompletedState {
 public:
  struct LevelStats {
    int allStars = 0;
    int thirdStars = 0;
    int fifthStars = 0;
  };

  // Reads the words stored under the key.
  explicit StarsCompletedState(std::string stateKey);

  // Reads the stored words again (once the state store has loaded).
  void load();

  // The star is clamped to 1..5 and a level below 2 reads level 1; missing words are appended
  // (zero) and saved with the next save.
  bool starIsAchievedForLevel(int level, int star);
  // Nothing for a level below 1 or a star outside 1..5; not saved here.
  void setStarForLevel(int level, int star, bool didAchieve);
  int totalStarsEarnedOnLevel(int level);
  int totalStars() const;
  LevelStats calculateAllLevelStats() const;
  std::string dumpAllLevels() const;
  void clearState();
  void saveState();

  static constexpr int starsPerLevel = 5;
  static constexpr int bitsPerInt = 31;

  const std::vector<std::int32_t>& words() const { return flags_; }

 private:
  bool bitIsSet(int index) const;
  void ensureWordFor(int index);
  int levelsHeld() const;

  std::string stateKey_;
  std::vector<std::int32_t> flags_;
};

}  // namespace carom
