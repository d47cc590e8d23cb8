#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/clock/DateTime.h"
#include "meta/events/EventTypes.h"

namespace carom {

class Command;
class EventMeta;
class GameStateList;
class WorldMeta;

// One scheduled event, from a "scheduleEvent" line: 1 id, 2 the definition to attach (also the map
// id of the levels it plays), 3 start and 4 end (UTC, "yyyy-MM-dd hh:mm:ss tt"), 5 visible in
// development builds, 6 visible in release builds, 7 title key (plus "_info": its description),
// 8 rewards ("na" for none), 9 suffix of its callout images. It also holds the player's progress,
// saved under "em_" + id and read the first time something needs it. Times are trusted UTC.
// Main thread only.
class TimedEventMeta {
 public:
  static constexpr const char* kStatePrefix = "em_";
  static constexpr const char* kLevelCompleted = "EventLevelCompleted";
  static constexpr const char* kThreeStageComplete = "ThreeStageEventComplete";

  // The empty record the test event of a definition is built in.
  TimedEventMeta();
  explicit TimedEventMeta(const Command& line);
  ~TimedEventMeta();
  TimedEventMeta(const TimedEventMeta&) = delete;
  TimedEventMeta& operator=(const TimedEventMeta&) = delete;

  void attachEventDefinition(const EventMeta& eventDefinition, bool doResetRewardsToDefinedRewards);
  void attachTestEventDefinition(const EventMeta& eventDefinition);

  void loadState();
  void saveState();
  void activate();
  void clearEventState();

  // A map event or a three-stage one: the kinds the events list has rows for.
  bool isListedKind() const { return eventType == TimedEventType::map || eventType == TimedEventType::threeStage; }
  bool isEventVisibleInList() const;
  bool isEventAvailableToPlay() const;
  bool isEventAvailableToPlayOnDate(DateTime theDate) const;
  bool isEventOver(DateTime theDate) const;
  bool canShowEventCallout();
  void availableNowCalloutSeen();

  TimeSpan timeTillStart() const;
  TimeSpan timeTillEnd() const;
  std::string timeTillStartString() const;
  std::string timeTillEndString() const;
  TimeSpan duration() const { return endDateUTC - startDateUTC; }
  std::string localizedHeader() const;
  std::string localizedInfo() const;
  std::string eventChestId() const;

  bool hasCompletedAllLevels() const { return highestLevelCompleted >= maxLevel; }
  bool hasPlayedEvent();
  int scoreForLevel(int levelNumber) const;
  void updateScoreForLevel(int levelNumber, int score);
  int timesLevelWasCompleted(const std::string& levelId) const;
  int getStarsCollectedInEvent();
  int getStarTotalForEvent() const;
  bool starForLevel(int levelNumber, int starNumber) const;
  void setStarForLevel(int levelNumber, int starNumber, bool didAchieve);

  int threeStageProgress() const;
  void resetThreeStageProgress();
  void markEventDirty();
  bool isEntryFeePaid() const { return entryFeePaid; }
  void playerDidPayEntryFee();
  void playerDidCompleteEvent();
  void addStageReward(const std::string& reward);
  void validate() {}

  // Schedule order: started events first, ending soonest first; then events to come, starting
  // soonest first; ties by id. -1, 0 or 1.
  int CompareTo(const TimedEventMeta& other) const;

  void setHighestLevelCompleted(int level) { highestLevelCompleted = level; }
  void setWorld(std::shared_ptr<WorldMeta> theWorld) { world = std::move(theWorld); }

  std::string eventId;
  std::string eventIdForLevelConfig;
  DateTime startDateUTC = kMinDateTime;
  DateTime endDateUTC = kMinDateTime;
  bool visibleInDevBuild = false;
  bool visibleInReleaseBuild = false;
  std::string locKey;
  std::string otherRewards;
  std::string definedOtherRewards;
  std::string svgIDSuffix;

  // From the attached definition.
  std::string eventDefinitionReferenceId;
  TimedEventType eventType = TimedEventType::map;
  std::string mapTemplateName;
  std::string startNarrativeName;
  int maxLevel = 0;
  int startLevel = 0;
  std::string eventPreviewImageName;
  std::string tileset;
  std::string theme;
  std::string musicSoundEvent;
  std::string ambientSoundEvent;
  std::string threeStageMapName;
  std::shared_ptr<WorldMeta> world;

  // Progress.
  int highestLevelCompleted = 0;
  std::vector<std::int32_t> eventLevelScores;
  std::vector<std::pair<std::string, std::int32_t>> eventCompleteCounts;
  std::vector<std::int32_t> eventLevelStars;
  bool entryFeePaid = false;
  bool playerCompletedEvent = false;
  std::vector<std::string> stageRewards;
  bool isThreeStageEventDirty = false;
  bool hasSeenAvailableNowCallout = false;

  std::unique_ptr<GameStateList> stateList;
  bool isLoaded = false;

 private:
  std::string stateKey() const { return kStatePrefix + eventId; }
};

}  // namespace carom
