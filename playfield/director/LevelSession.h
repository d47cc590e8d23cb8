#pragma once

#include <memory>
#include <string>

#include "levels/catalogue/LevelMeta.h"

namespace carom {

// The level the director plays, as its parts share it: which level it is, how its rows advance, the
// objective's counts and the last block effect. The director owns it, fills it when a level is
// cleared for play and hands it to each of its parts.
struct LevelSession {
  std::shared_ptr<LevelMeta> theLevel;
  int levelNumber = 1;
  std::string levelRevision;
  std::string levelMap;
  int startRowAdvance = 1;
  int rowAdvance = 1;
  int totalRows = 0;
  int startBallCount = 1;
  bool isTutorialLevel = false;
  int objectiveTotalCount = 0;
  int objectiveCurrentCount = 0;
  // The last polymorph or missile hit; the turn waits for its changes to settle.
  float lastBlockEffectTime = -1000.0f;
};

}  // namespace carom
