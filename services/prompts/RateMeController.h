#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/boot/SingletonComponent.h"
#include "foundation/pause/IPauseable.h"
#include "foundation/state/StateDateText.h"

namespace carom {

// When to ask the player to rate the game, and what the answer was, per app version (the first
// three characters of "bundleversion"). The prompt may follow a three-star win at the levels of
// the sequence first, first + 5, first + 11, first + 18, ... at most once in 36 hours; either
// answer ends it for the version. Agreeing opens the store's review page and, once the player is
// back in the game, grants "infinitelives:3". Kept in the state list "ratem". Main thread only.
class RateMeController : public SingletonComponent<RateMeController>, public IPauseable {
 public:
  static constexpr const char* kStateKey = "ratem";
  static constexpr const char* kPanelName = "RateOurGamePanel";
  static constexpr const char* kFirstLevelKey = "first level to show rate me";
  static constexpr const char* kReward = "infinitelives:3";
  static constexpr const char* kRewardSource = "rateMeReward";
  static constexpr double kHoursBetweenPrompts = 36.0;

  bool userDeclinedPermission = false;
  bool userNeedsRateReward = false;
  std::string lastRatedVersion = "none";
  // The device's local wall-clock time of the last prompt.
  StateDateTime lastPromptedDate{};
  int lastPromptedLevel = 0;
  std::string urlConfigKey = "app review url";

  // Reads "ratem".
  void loadState();
  // `mapID`: the map shown, whose stars count (none for the main map).
  bool canShowRatePanelAfterLevelWin(int levelCompleted, std::optional<std::string_view> mapID = std::nullopt);
  void showRateMe(int levelCompleted);
  void userWasPrompted(int levelCompleted);
  void userDeclined();
  void userAgreedToRate();
  bool shouldRewardUser() const { return userNeedsRateReward; }
  void rewardUser();
  static void showRateMeSite();
  int getNextLevelToPromptInSequence() const;
  bool userHasRatedCurrentVersion() const;
  // Up to the first three characters.
  static std::string choppedVersion(std::string_view raw);
  // The device's local wall-clock time now.
  static StateDateTime localNow();

  void prepareForPause() override {}
  // The player is back from the store: the reward waits no longer.
  void appDidReturnFromPause() override;

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void saveState();
  bool registeredForPauses_ = false;
};

}  // namespace carom
