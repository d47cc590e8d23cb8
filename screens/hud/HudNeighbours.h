#pragma once

#include <string>

#include "platform/render/Sprite.h"
#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the bars and counters ask of the events, achievements, crafting, the heroes journey, the
// map, the playfield highlight and the onboarding, none of which stands in the game yet. The
// neutral form says once that it stands in and answers as a game without them: no events, nothing
// to collect, no lesson; crafting it asks of the crafting controller.
class HudNeighbours : public ServiceSlot<HudNeighbours> {
 public:
  virtual ~HudNeighbours() = default;

  // Events.
  virtual bool hasEventsController();
  virtual bool hasCurrentEvent();
  virtual bool currentEventIsMapEvent();
  // The first playable event in the events list exists and is not the last one loaded.
  virtual bool hasUnseenPlayableEvent();
  virtual void unloadActiveEvent();
  virtual bool isDailyChallengeMap(const std::string& map);
  virtual bool isDailySeededMap(const std::string& map);
  virtual bool isThreeStageMap(const std::string& map);
  virtual bool isPreviousSeededEventPrizeAvailable();
  virtual bool isPlayingForAHeroStar();
  // Achievements and crafting; the neutral form asks the achievement controller, which stands in
  // the game.
  virtual bool hasUncollectedAchievements();
  virtual bool canShowCrafting();
  // The selected ball pattern's main art; empty without crafting.
  virtual Sprite currentWumbleSVG();
  // The map shown scrolls to its highest unlocked level.
  virtual void scrollToHighestUnlockedLevel();
  // The playfield highlight and the fast-forward lesson: the neutral form is the screens' own.
  virtual void clearHighlightIfActive();
  virtual void hideHighlightPanel();
  virtual bool hasFastForwardLesson();
  virtual void teachFastForward();
};

}  // namespace carom
