#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/collections/MappedList.h"

namespace carom {

class Command;
class EventsController;
class LevelMeta;
class TimedEventMeta;
class DailySeededTieredPrizeMeta;

// The two daily modes of the events controller: the daily challenge (one level a day from its own
// map, picked by the local date) and the daily seeded level (the same rows for every player on a
// local date, ranked in backend tiers, with a prize claimed on a later day from the tier reached).
// Today is the device's local date of trusted time. Owned by the events controller; main thread.
class DailyEvents {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kPrizeTierCommand = "defineLeaderboardPrizeTier";
  static constexpr int kPrizeTierCapacity = 5;

  explicit DailyEvents(EventsController& events);
  ~DailyEvents();

  // Daily challenge.
  static bool canShowDailyChallenge();
  static bool isDailyChallengeLevel(std::string_view mapId);
  static bool isDailyChallengeLevel(const LevelMeta* theLevel);
  std::shared_ptr<TimedEventMeta> getDailyChallengeTimedEventMeta() const;
  // Today's level: by date order, or drawn under today's date text; none without levels.
  std::shared_ptr<LevelMeta> getDailyChallengeLevelMeta() const;
  std::shared_ptr<LevelMeta> getSpecificDailyChallengeLevelMeta(int levelNumber) const;
  void showDailyChallengeEvent();
  // The day's reward in the chest reveal; `completion` runs when the reveal closes.
  static void awardDailyChallengeLoot(Action completion);

  // Daily seeded level.
  static bool canShowDailySeeded();
  static bool isDailySeededLevel(std::string_view mapId);
  static bool isDailySeededLevel(const LevelMeta* theLevel);
  std::shared_ptr<TimedEventMeta> getDailySeededTimedEventMeta() const;
  void showDailySeededEvent();
  void setDailySeededTier(int tier) { storedDailySeededTier = tier; }
  int getDailySeededTier() const { return storedDailySeededTier; }
  bool isPreviousSeededEventPrizeAvailable() const;
  bool isTodaysSeededPrizeComplete() const;
  void markTodaysDailySeededAsComplete();
  void updateDayInfoForSeededLevel(int dayInt);
  // Reveals the prize of `tier` for an earlier day's result and forgets that day.
  void awardDailySeededEventPrize(int tier, Action completion);
  void defineLeaderboardPrizeTier(const Command& theCommand);

  // The player's tier as the daily seeded screens last read it from the backend; not saved.
  int storedDailySeededTier = 0;
  MappedList<std::shared_ptr<DailySeededTieredPrizeMeta>> dailySeedPrizeTiers{kPrizeTierCapacity};

 private:
  EventsController& events_;
};

}  // namespace carom
