#pragma once

#include "engine/slots/ServiceSlot.h"

namespace carom {

// The absolute counts some achievements recompute from crafting and the events: crafted and
// unlocked ball patterns, three-stage events completed, map events played and stickers unlocked.
// The crafting and events controllers install an implementation; the neutral form answers 0 for
// each, as a game without them.
class AchievementCounts : public ServiceSlot<AchievementCounts> {
 public:
  virtual ~AchievementCounts() = default;

  virtual int craftedPatternCount();
  virtual int unlockedPatternCount();
  // Scheduled three-stage events the player completed.
  virtual int completedThreeStageEventCount();
  virtual int playedMapEventsCount();
  virtual int unlockedStickersCount();
};

}  // namespace carom
