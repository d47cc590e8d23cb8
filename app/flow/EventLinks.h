/*
 * Declares one set of static event questions and an adapter that offers part of it through the
 * HudNeighbours interface. Callers that know EventLinks use it directly, while the bars go through
 * virtual calls that mostly forward to the same functions, so both get the same answers. Neither
 * class has state of its own.
 */
#pragma once

#include <memory>
#include <string>

#include "playfield/director/services/MapAndEvents.h"
#include "screens/hud/HudNeighbours.h"

namespace carom {

// Declaring these two is enough here, as they appear only by reference and inside a shared_ptr;
// code that uses their members has to include their headers.
class LevelMeta;
class WorldMeta;

// What the director, the bars and the map screen ask of the events controller, answered neutrally
// while the scene has none.
class EventLinks {
 public:
  // There are only static functions, so no object can be made.
  EventLinks() = delete;

  static MapAndEvents::EventType currentEventType();
  static std::shared_ptr<WorldMeta> currentEventWorld();
  static bool isThreeStageMap(const std::string& mapId);
  static bool isInsideSpecialEvent(const LevelMeta& level);
  static bool isDailyChallengeMap(const std::string& mapId);
  static bool isDailySeededMap(const std::string& mapId);
  static bool isPreviousSeededEventPrizeAvailable();
  static void showDailyChallengeEvent();
  static void showDailySeededEvent();
  static int threeStageProgress();
  static void resetThreeStageEventLevelProgress();
  static void unloadActiveEvent();
  static bool currentEventIsMapEvent();

  static bool canShowEventModeUnlockingSoonCallout();
  static void showIntroUnlockSoon();
  static bool canShowEventModeNowActiveCallout();
  static void showIntroNowUnlocked();
  static bool canSpecialEventCalloutBeShown();
  static void showEventCallout();
};

// The bars' questions about the events.
class HudEventLinks : public HudNeighbours {
 public:
  bool hasEventsController() override;
  bool hasCurrentEvent() override;
  // The EventLinks:: qualifier matters in these overrides: the bare name would find the override
  // itself and call it without end.
  bool currentEventIsMapEvent() override { return EventLinks::currentEventIsMapEvent(); }
  bool hasUnseenPlayableEvent() override;
  void unloadActiveEvent() override { EventLinks::unloadActiveEvent(); }
  bool isThreeStageMap(const std::string& map) override { return EventLinks::isThreeStageMap(map); }
  bool isDailyChallengeMap(const std::string& map) override { return EventLinks::isDailyChallengeMap(map); }
  bool isDailySeededMap(const std::string& map) override { return EventLinks::isDailySeededMap(map); }
  bool isPreviousSeededEventPrizeAvailable() override { return EventLinks::isPreviousSeededEventPrizeAvailable(); }
};

}  // namespace carom
