#pragma once

#include "platform/core/Component.h"

namespace carom {

// Plays the main map's levels one after another while the game has no map or result screens: after
// the boot it starts the next level the catalogue offers, and a short pause after each level ends it
// starts the next one after a win or the same one again after a loss.
class LevelFlow : public Component {
 public:
  static constexpr const char* kLog = "[LevelFlow] ";
  float pauseBetweenLevels = 1.5f;

  // The level being played or about to start; 0 before the boot has ended.
  int levelNumber() const { return levelNumber_; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void playLevel(int number);
  void levelDidEnd();

  int levelNumber_ = 0;
};

}  // namespace carom
