#pragma once

#include "economy/achievements/AchievementCounts.h"

namespace carom {

class EventsController;

// The absolute counts of the achievements: the events' own (stickers, map and three-stage events)
// and crafting's patterns, asked of the crafting controller when there is one.
class EventAchievementCounts : public AchievementCounts {
 public:
  explicit EventAchievementCounts(const EventsController& events) : events_(events) {}

  int craftedPatternCount() override;
  int unlockedPatternCount() override;
  int completedThreeStageEventCount() override;
  int playedMapEventsCount() override;
  int unlockedStickersCount() override;

 private:
  const EventsController& events_;
};

}  // namespace carom
