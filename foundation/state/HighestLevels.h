#pragma once

namespace carom {

// The player's highest levels as the base services ask them (the cloud prompts, the cloud
// hand-over, the daily challenge). The level catalogue installs its answers; until then both are 0.
class HighestLevels {
 public:
  virtual ~HighestLevels() = default;

  // The answers in force; the neutral ones when none were installed.
  static HighestLevels& current();
  // Installs the answers (nullptr puts the neutral ones back). The caller keeps them alive while installed.
  static void install(HighestLevels* answers);

  virtual int highestLevelCompleted() { return 0; }
  virtual int highestLevelUnlocked() { return 0; }
};

}  // namespace carom
