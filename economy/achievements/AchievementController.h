#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "economy/achievements/AchievementDefinition.h"
#include "engine/boot/SingletonComponent.h"
#include "engine/text/AsciiCase.h"
#include "foundation/pause/IPauseable.h"
#include "platform/core/Ref.h"

namespace carom {

class AchievementHandler;
class Command;

// The achievements: the "defineAchievement" lines, the handler templates (one inactive scene object
// per kind and parameter set, matched by behaviour key), one active handler per definition, the
// platform sign-in, and collecting a completed achievement's reward through the chest reveal
// (source "earned"). "achCon" keeps the daily quest id; each handler keeps its own state. Posts
// "AchievementDidComplete" and "AchievementWasCollected" with the handler as payload. Booted by
// AchievementControllerBooter; saves "achCon" on pause. Main thread only.
class AchievementController : public SingletonComponent<AchievementController>, public IPauseable {
 public:
  static constexpr const char* kStateKey = "achCon";
  static constexpr const char* kDidCompleteNotification = "AchievementDidComplete";
  static constexpr const char* kWasCollectedNotification = "AchievementWasCollected";
  static constexpr const char* kRewardSource = "earned";

  std::vector<AchievementDefinition> achievementsInOrder;
  std::unordered_map<std::string, AchievementDefinition, AsciiCaseHash, AsciiCaseEqual> achievementMap;
  // Scene data: the handler templates.
  std::vector<Ref<AchievementHandler>> handlerPrefabs;
  std::vector<Ref<AchievementHandler>> activeHandlers;
  std::vector<Ref<AchievementHandler>> chainStartAchievements;
  std::vector<std::string> loadedAchievements;
  bool bootDidComplete = false;
  bool achievementsDidTryLoad = false;
  std::string dailyQuestID;

  ~AchievementController() override;

  // First boot pass: registers "defineAchievement", reads "achCon" and registers for pauses.
  void bootstrap();
  // Second boot pass: starts the achievements and signs in to the platform.
  void bootstrapDidComplete();
  void defineAchievement(const Command& line);

  std::optional<AchievementDefinition> achievementDefinitionWithID(std::string_view id) const;
  AchievementHandler* handlerWithID(std::string_view id) const;
  std::vector<AchievementHandler*> orderedAchievements() const;
  bool hasUncollectedAchievements() const;

  // The collect action: only for a completed, uncollected handler.
  static void processCompletedAchievement(AchievementHandler* handler);
  static void achievementDidComplete(AchievementHandler* handler);
  static void achievementWasCollected(AchievementHandler* handler);
  // Opens the reveal of "id:count" pieces separated by spaces; malformed pieces are logged and left
  // out, "crafted:" and "sticker:" pieces pass as written.
  static void processReward(std::string_view reward);

  // Creates the handlers (once; a second call reuses them) and starts every chain.
  void startAchievements();
  // The test bot's reset: the daily quest and every achievement's state, each chain from its start.
  void clearState();
  void saveState();
  void loadState();

  static bool isSupportedPlatform();
  bool userIsAuthenticated() const;
  void authenticationDidComplete(bool success);
  void loadAchievementsFromSocial();

  void prepareForPause() override { saveState(); }
  void appDidReturnFromPause() override {}

 protected:
  void onDestroy() override;

 private:
  void descriptionsDidLoad(std::vector<std::string> ids);
  AchievementHandler* createHandler(const AchievementDefinition& definition);

  bool registeredForPauses_ = false;
};

}  // namespace carom
