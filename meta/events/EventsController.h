#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetProxy.h"
#include "engine/boot/SingletonComponent.h"
#include "engine/slots/ServiceSlot.h"
#include "foundation/clock/DateTime.h"
#include "meta/events/EventImages.h"

namespace carom {

class Command;
class DailyEvents;
class EventMeta;
class EventAchievementCounts;
class EventCalendars;
class EventStickers;
class EventsOnMap;
class GameStateList;
class LevelMeta;
struct MapSectionRecord;
class TimedEventMeta;

// The one owner of timed content: the event definitions and the scheduled events in schedule
// order, which event the player is in (saved with its own small state, "evco"), whether map events
// are unlocked, the answers about levels on an event map, the map's event callouts, and the loading
// of an event's map into the level map. Booted by EventsControllerBooter. Main thread only.
class EventsController : public SingletonComponent<EventsController> {
 public:
  static constexpr const char* kStateKey = "evco";
  static constexpr const char* kConfigUpdated = "EventConfigUpdated";

  // The game ships as a release build; development builds set this at start-up (tests too).
  static inline bool developmentBuild = false;

  EventsController();
  ~EventsController() override;

  // The scene's controller without searching for one; none in a scene without events.
  static EventsController* ifPresent() { return present_.get(); }

  // Scene data: the event map templates and the art names of the four picture libraries.
  std::vector<AssetProxy> eventMapSections;
  std::vector<std::string> eventPreviewImageLibrary;
  std::vector<std::string> popupImageLibrary;
  std::vector<std::string> stickerImageLibrary;
  std::vector<std::string> eventCalloutImageLibrary;
  EventImages eventPreviewImages;
  EventImages popupImages;
  EventImages stickerImages;
  EventImages eventCalloutImages;

  std::shared_ptr<TimedEventMeta> currentEvent;
  std::string lastLoadedEventId = "none";
  std::vector<std::string> unlockedStickers;
  int dayIntForDailyLeaderboardCompleted = -1;

  void bootstrap();
  void bootstrapComplete();
  void saveState();

  // Configuration commands.
  void defineEvent(const Command& theCommand);
  void scheduleEvent(const Command& theCommand);
  void addNewEvent(std::shared_ptr<TimedEventMeta> theEvent);

  // The catalogue and the current event.
  std::shared_ptr<TimedEventMeta> timedEventMetaWithId(std::string_view eventId) const;
  std::vector<std::shared_ptr<TimedEventMeta>> allEvents() const { return timedEvents_; }
  std::vector<std::string> allEventIds() const;
  std::vector<std::string> allTimedEventIds() const;
  std::shared_ptr<EventMeta> eventDefinitionWithId(std::string_view configID) const;
  std::optional<std::string> currentEventId() const;
  bool eventIsActive() const { return currentEvent != nullptr; }
  bool mapEventIsActive() const;
  bool threeStageEventIsActive() const;
  void setActiveEvent(const std::shared_ptr<TimedEventMeta>& eventMeta);
  void unloadActiveEvent();
  // Clears the current event and saves, leaving the map as it is (the map gave the event up).
  void dropActiveEvent();
  const std::vector<std::shared_ptr<TimedEventMeta>>& dailyChallengeEvents() const { return dailyChallengeEvents_; }
  const std::vector<std::shared_ptr<TimedEventMeta>>& dailySeededEvents() const { return dailySeededEvents_; }

  // The calendars.
  EventCalendars& calendars() { return *calendars_; }
  const EventCalendars& calendars() const { return *calendars_; }

  // The stickers, which the reward dispatcher also reaches through its sticker slot.
  EventStickers& stickers() { return *stickers_; }
  const EventStickers& stickers() const { return *stickers_; }
  int completedThreeStageEventCount() const;

  // The daily challenge and the daily seeded level.
  DailyEvents& dailies() { return *dailies_; }
  const DailyEvents& dailies() const { return *dailies_; }

  // Map events.
  bool areMapEventsUnlocked() const;
  void loadMapEvent(std::string_view eventId, bool loadMap);
  // False when the event's map template cannot be found.
  bool loadEventMapSection(const TimedEventMeta* theEvent);
  std::shared_ptr<const MapSectionRecord> mapSectionForEvent(const TimedEventMeta* theEvent) const;
  std::shared_ptr<const MapSectionRecord> mapSectionWithName(std::string_view theName) const;
  bool eventForMapExists(std::string_view mapTemplateName) const;
  std::shared_ptr<EventMeta> eventWithMap(std::string_view mapTemplateName) const;
  void setEventActiveWithMapSection(std::string_view mapTemplateName);
  bool areAnyMapEventsVisibleInList() const;
  bool areAnyEventsAvailableToPlay() const;
  bool areAnyEventsVisibleInList() const;
  std::vector<std::shared_ptr<TimedEventMeta>> getAllVisibleEvents() const;
  std::shared_ptr<TimedEventMeta> getFirstEventInListAvailableToPlay() const;
  // The map or three-stage event that starts soonest after `now` and is not finished yet; none
  // when nothing more is scheduled.
  std::shared_ptr<TimedEventMeta> nextEventToStart(DateTime now) const;
  int playedMapEventsCount() const;

  // The map screen's callouts.
  bool canSpecialEventCalloutBeShown() const;
  bool canShowEventModeUnlockingSoonCallout() const;
  bool canShowEventModeNowActiveCallout() const;

  // Levels on an event map.
  bool levelIsUnlocked(int levelNumber, std::string_view eventId) const;
  int highestLevelUnlocked(std::string_view eventId) const;
  int highestLevelCompleted(std::string_view eventId) const;
  int highestAvailableLevel(std::string_view eventId) const;
  bool starForLevel(int levelNumber, std::string_view mapId, int starNumber) const;
  int levelWasCompletedWithScore(const LevelMeta* levelCompleted, int score);
  int scoreForLevel(const LevelMeta* theLevel) const;
  void updateScoreForLevel(const LevelMeta* theLevel, int score);
  int timesEventLevelHasBeenCompleted(int levelNumber, std::string_view revision, std::string_view eventId) const;
  bool isCurrentEvent(std::string_view eventId) const;

  // Pictures.
  static const EventImages::Image* getImageByName(std::string_view imageName, const EventImages& imageLibary);
  const EventImages::Image* eventPreviewImageForEvent(const TimedEventMeta* theEvent) const;
  const EventImages::Image* getCalloutImage(const TimedEventMeta& theEvent, std::string_view imageType) const;

  // Three-stage events: a fee, three levels of the event's own map in order, a stage reward after
  // each of the first two wins and a final prize after the third. The static ones work on the
  // scene's controller and its current event.
  static constexpr const char* kBuyInPanel = "ThreeStageEventBuyIn";
  static constexpr const char* kStartPanel = "ThreeStageEventStart";
  static constexpr const char* kProgressPanel = "ThreeStageEventProgress";
  static constexpr const char* kSuccessPanel = "ThreeStageEventSuccess";
  static constexpr const char* kLostProgressPanel = "ThreeStageEventLostProgress";
  static bool canShowThreeStageChallenge();
  static bool isThreeStageLevel(std::string_view mapId);
  static bool isThreeStageLevel(const LevelMeta& theLevel);
  // The daily challenge, the daily seeded level or the running three-stage event's map.
  static bool isInsideSpecialEvent(const LevelMeta& theLevel);
  static int threeStageProgress(std::optional<std::string_view> eventId = std::nullopt);
  static std::string threeStageEventTitle();
  void showThreeStageEvent(std::optional<std::string_view> eventId = std::nullopt);
  void showFailThreeStageEvent();
  void resetThreeStageEventLevelProgress(std::optional<std::string_view> eventId = std::nullopt);
  static void addThreeStageReward(const std::string& reward);
  static std::vector<std::string> threeStageRewardItems();
  static std::string dropThreeStageLootItem(int stageIndex);
  static void claimThreeStagePrize(std::function<void()> completion);
  void closeThreeStageEvent(bool claimPrize);
  void setThreeStageProgress(int progress);
  std::shared_ptr<TimedEventMeta> getNextThreeStageTimedEventMeta() const;

  // Developer operations.
  static void forceEventActive(std::string_view eventID);
  void clearEventState();
  void debugForceSpecialEventsCalloutSeen();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void checkThreeStageDefinitions() const;
  // Makes the named event current (none: keeps the current one); false, logged, when there is none.
  bool makeThreeStageEventCurrent(std::optional<std::string_view> eventId);
  const AssetProxy* mapSectionProxyWithName(std::string_view theName) const;

  std::vector<std::shared_ptr<TimedEventMeta>> timedEvents_;
  std::vector<std::shared_ptr<EventMeta>> eventDefinitions_;
  std::vector<std::shared_ptr<TimedEventMeta>> dailyChallengeEvents_;
  std::vector<std::shared_ptr<TimedEventMeta>> dailySeededEvents_;
  std::unique_ptr<GameStateList> stateList_;
  std::unique_ptr<EventsOnMap> onMap_;
  std::unique_ptr<DailyEvents> dailies_;
  std::unique_ptr<EventStickers> stickers_;
  std::unique_ptr<EventCalendars> calendars_;
  SlotHandle stickerSlot_;
  std::unique_ptr<EventAchievementCounts> achievementCounts_;
  SlotHandle achievementCountsSlot_;
  SlotHandle mapSlot_;
  static inline Ref<EventsController> present_;
};

}  // namespace carom
