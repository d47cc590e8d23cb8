#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/achievements/AchievementDefinition.h"
#include "engine/config/EnvironmentMarketplace.h"
#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"

namespace carom {

class GameStateList;

// The run-time tracker of one achievement: its counter, progress, completion, collection, chain
// steps and platform reports, saved under the achievement's id as "flags,progress,lastReported,
// counter" (flag bit 0 completed, 1 collected, 2 started). A kind (a subclass) decides what is
// counted by observing the game's notifications between startCheckingForProgress and
// stopCheckingForProgress. Main thread only.
class AchievementHandler : public Component {
 public:
  static constexpr const char* kAbstractKey = "AbstractAchievementHandler";

  AchievementDefinition info;
  bool isCompleted = false;
  bool isCollected = false;
  bool isStarted = false;
  // Its observers are registered.
  bool isCheckingForProgress = false;
  std::int32_t basicCounter = 0;
  // The progress plus 0.01 at the last successful platform report.
  float lastReportedProgress = 0.0f;
  // Run after every progress report; nothing registers one in the game itself.
  std::function<void()> delegateListener;

  AchievementHandler();
  ~AchievementHandler() override;

  // --- The kind's operations.
  virtual std::string behaviourKey() const;
  virtual void recycleAchievement();
  virtual void loadState() {}
  virtual void saveState() {}
  virtual void startCheckingForProgress() {}
  virtual void stopCheckingForProgress() {}
  virtual std::int32_t count() const { return basicCounter; }
  virtual void calculateProgress();
  virtual std::string localizedTitle() const;
  // The description with "<1>" the goal, or with includeProgress the count still to go.
  virtual std::string localizedFlavor(bool includeProgress) const;
  virtual std::string localizedLevel() const;
  virtual std::int32_t goalCount() const { return info.goalCount; }

  std::string achievementID() const;
  const std::string& reward() const { return info.reward; }
  float progress() const { return info.progress; }

  bool isComplete() const { return isCompleted; }
  bool hasStarted() const { return isStarted; }
  bool isCompleteAndCollected() const { return isCompleted && isCollected; }
  bool needsToBeCollected() const { return isCompleted && !isCollected; }
  bool isActive() const { return isStarted && !isCollected; }
  bool isStartOfChain() const { return info.chainNumber == 1; }

  // --- Counting; a completed handler still counts but reports nothing.
  void incrementCounter(std::int32_t n);
  void decrementCounter(std::int32_t n);
  void setSpecificCount(std::int32_t n);
  void checkProgress();

  void load();
  void loadWithDefinition(const AchievementDefinition& definition);
  void save();
  void wipeAchievement();
  void uncollectAchievement();
  // Completed without the controller's post (nothing in the game calls it).
  void achievementDidComplete();

  void startAchievementChain();
  void startAchievement();
  void startNextAchievementInChain();
  AchievementHandler* nextAchievementInChain() const;

  void reportProgress();
  void reportProgressToPlatform();
  void handleProgressResult(bool success);
  void reportProgressToListeners();

  // The id the platform knows the achievement by on that store.
  static std::string platformIDFor(EnvironmentMarketplace store, const AchievementDefinition& definition);

  // The count shown, the goal and count / goal clamped to 0..1 (1 for a goal of 0 or less).
  float fillFraction() const;

 protected:
  using Observer = std::function<void(const std::any& payload)>;
  // Registers an observer owned by this handler's object, kept until stopObserving.
  void observe(std::string_view notification, Observer observer);
  void stopObserving();
  // The list under the achievement id, bound once the id is known.
  GameStateList* stateList();

 private:
  void stopCounting();

  std::unique_ptr<GameStateList> stateList_;
  std::string stateListKey_;
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
