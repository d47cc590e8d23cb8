/*
 * Keeps one achievement's counter, percentage and flags, and carries them between the saved state,
 * the platform and the chain. A count change goes through calculateProgress, which may complete
 * the achievement through the controller, and then reportProgress, which tells the platform and
 * the listener and saves. Starting a chain walks past collected levels to the first one still
 * open. Each handler saves under its own lower-cased id, so ids must be unique whatever their
 * letter case.
 */
#include "economy/achievements/AchievementHandler.h"

#include <algorithm>

#include "economy/achievements/AchievementController.h"
#include "economy/achievements/AchievementPlatform.h"
#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "foundation/state/GameStateFlags.h"
#include "foundation/state/GameStateList.h"
#include "platform/core/GameObject.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

// These bit positions are part of the saved state; moving one would make existing saves read the
// wrong flag.
constexpr std::int32_t kCompletedBit = 0;
constexpr std::int32_t kCollectedBit = 1;
constexpr std::int32_t kStartedBit = 2;
// A report counts as sent once the platform holds more than the progress it was given.
constexpr float kReportMargin = 0.01f;

// Thousands grouped with commas, no decimals.
std::string grouped(std::int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Works from the right, so a comma never shifts the places still to come: 1234567 becomes
  // 1234,567 and then 1,234,567.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

AchievementHandler::AchievementHandler() = default;
AchievementHandler::~AchievementHandler() = default;

std::string AchievementHandler::behaviourKey() const { return kAbstractKey; }

std::string AchievementHandler::achievementID() const { return AsciiCase::toLower(info.achievementID); }

GameStateList* AchievementHandler::stateList() {
  const std::string key = achievementID();
  if (key.empty()) return nullptr;
  // The list is bound to its key, so a handler given a definition with another id needs a new one.
  if (!stateList_ || stateListKey_ != key) {
    stateList_ = std::make_unique<GameStateList>(key);
    stateListKey_ = key;
  }
  return stateList_.get();
}

void AchievementHandler::loadWithDefinition(const AchievementDefinition& definition) {
  info = definition;
  load();
}

void AchievementHandler::load() {
  GameStateList* list = stateList();
  if (list != nullptr) {
    list->load();
    // Values are read in the order save pushes them: flags, progress, last reported progress,
    // counter. Change both together.
    const GameStateFlags flags(list->nextInt(0));
    const float savedProgress = list->nextFloat(0.0f);
    // Saved progress only raises the current value. For a completed achievement it stands, since
    // the recalculation below is skipped.
    if (savedProgress > info.progress) info.progress = savedProgress;
    lastReportedProgress = list->nextFloat(0.0f);
    basicCounter = list->nextInt(0);
    isCompleted = flags[kCompletedBit];
    isCollected = flags[kCollectedBit];
    isStarted = flags[kStartedBit];
  }
  loadState();
  if (!isCompleted) {
    calculateProgress();
    reportProgress();
  }
}

void AchievementHandler::save() {
  GameStateList* list = stateList();
  // At zero progress nothing is written, not even the started flag.
  if (info.progress == 0.0f || list == nullptr) return;
  GameStateFlags flags(0);
  flags.setFlag(kCompletedBit, isCompleted);
  flags.setFlag(kCollectedBit, isCollected);
  flags.setFlag(kStartedBit, isStarted);
  list->reset();
  list->pushState(flags.intValue());
  list->pushFloatState(info.progress);
  list->pushFloatState(lastReportedProgress);
  list->pushState(basicCounter);
  // Runs after the shared values are pushed and before the list is written, matching loadState's
  // place in load.
  saveState();
  list->save(false);
}

void AchievementHandler::calculateProgress() {
  // A goal of 0 or less (or a missing one) is reached at once, whatever the counter holds.
  if (basicCounter >= goalCount() || goalCount() <= 0) {
    info.progress = 100.0f;
    AchievementController::achievementDidComplete(this);
    return;
  }
  // Converted to float before dividing, so 3 of 8 gives 37.5 and not a whole number.
  info.progress = static_cast<float>(basicCounter) * 100.0f / static_cast<float>(goalCount());
}

void AchievementHandler::incrementCounter(std::int32_t n) {
  basicCounter += n;
  // The counter still moves after completion, but stopping here keeps the achievement from
  // completing twice.
  if (isCompleted) return;
  calculateProgress();
  reportProgress();
}

void AchievementHandler::setSpecificCount(std::int32_t n) {
  basicCounter = n;
  // Saved before the completed check, so a completed achievement keeps its new count too.
  save();
  if (isCompleted) return;
  calculateProgress();
  reportProgress();
}

// Leaves the percentage as it is until the next calculateProgress.
void AchievementHandler::decrementCounter(std::int32_t n) {
  basicCounter -= n;
  save();
}

void AchievementHandler::checkProgress() {
  if (isCompleted) return;
  calculateProgress();
  reportProgress();
}

void AchievementHandler::reportProgress() {
  reportProgressToPlatform();
  if (delegateListener) delegateListener();
  // Saving comes last and doesn't depend on sign-in, so progress made offline is kept.
  save();
}

void AchievementHandler::reportProgressToListeners() {
  if (delegateListener) delegateListener();
}

std::string AchievementHandler::platformIDFor(EnvironmentMarketplace store, const AchievementDefinition& definition) {
  switch (store) {
    case EnvironmentMarketplace::GooglePlay:
      return definition.gpgsID;
    case EnvironmentMarketplace::Steam:
      return definition.steamID;
    default:
      return definition.achievementID;
  }
}

void AchievementHandler::reportProgressToPlatform() {
  AchievementPlatform& platform = AchievementPlatform::current();
  // Without sign-in lastReportedProgress stays put, so a later report after signing in still sends
  // the progress.
  if (!platform.userIsAuthenticated()) return;
  info.progress = std::min(info.progress, 100.0f);
  // After a successful report at 37.5 the mark is 37.51: 37.5 isn't sent again, 50 is. At 100 the
  // mark passes the cap, so nothing more goes out.
  if (info.progress <= lastReportedProgress) return;
  // The answer may arrive after the handler is gone, so the callback holds a Ref and tests it
  // instead of using this.
  const Ref<AchievementHandler> self(this);
  platform.reportProgress(platformIDFor(EnvironmentController::instance().marketplace(), info), info.progress,
                          [self](bool success) {
                            if (AchievementHandler* handler = self.get()) handler->handleProgressResult(success);
                          });
}

void AchievementHandler::handleProgressResult(bool success) {
  // A failure leaves the mark alone, and the next report tries again.
  if (!success) return;
  lastReportedProgress = info.progress + kReportMargin;
  save();
}

void AchievementHandler::stopCounting() {
  stopCheckingForProgress();
  isCheckingForProgress = false;
}

void AchievementHandler::achievementDidComplete() {
  isCompleted = true;
  stopCounting();
  save();
}

void AchievementHandler::startAchievementChain() {
  // Collected levels are passed over by recursion through their links, so a chain has to end. A
  // completed level whose reward still waits stops the walk.
  if (isCompleteAndCollected()) {
    startNextAchievementInChain();
    return;
  }
  startAchievement();
}

void AchievementHandler::startAchievement() {
  isStarted = true;
  // Starting twice must not start the counting twice; a repeated call only saves.
  if (!isCheckingForProgress) {
    // Set first: a kind that counts at its start may complete, and completing stops the counting.
    isCheckingForProgress = true;
    startCheckingForProgress();
  }
  save();
}

// Null when no next level is named, when there is no controller, or when the controller has no
// handler for that id.
AchievementHandler* AchievementHandler::nextAchievementInChain() const {
  if (!info.hasNextInChain()) return nullptr;
  AchievementController* controller = AchievementController::instance();
  return controller ? controller->handlerWithID(info.nextAchievementInChain) : nullptr;
}

void AchievementHandler::startNextAchievementInChain() {
  if (AchievementHandler* next = nextAchievementInChain()) next->startAchievementChain();
}

void AchievementHandler::recycleAchievement() {
  if (GameStateList* list = stateList()) list->removeFromState();
  load();
}

void AchievementHandler::wipeAchievement() {
  if (GameStateList* list = stateList()) list->removeFromState();
  // A wiped level counts again only once its chain reaches it.
  if (isCheckingForProgress) stopCounting();
  // Cleared before loading, because load keeps the larger of the current and saved progress and
  // would hold on to the old percentage.
  info.progress = 0.0f;
  load();
  calculateProgress();
}

void AchievementHandler::uncollectAchievement() {
  isCollected = false;
  // The completed flag stays set. If the counter still meets the goal, this announces the
  // completion to the controller again.
  calculateProgress();
  save();
}

std::string AchievementHandler::localizedTitle() const { return LocalizedTextLookup::stringForKey(info.achievementID); }

std::string AchievementHandler::localizedFlavor(bool includeProgress) const {
  // With progress included the number is what remains: goal 10 and count 4 give 6. Widening first
  // keeps the subtraction from overflowing.
  const std::int64_t number = includeProgress ? static_cast<std::int64_t>(goalCount()) - count() : goalCount();
  // A count of one reads its own singular text ("Win 1 level").
  const std::string key = number == 1 ? info.flavorLocKey + "_one" : info.flavorLocKey;
  return LocalizedTextLookup::format(key, grouped(number));
}

std::string AchievementHandler::localizedLevel() const {
  return LocalizedTextLookup::format("achievement_level", std::to_string(info.chainNumber));
}

float AchievementHandler::fillFraction() const {
  // A goal of 0 or less shows a full bar, in line with calculateProgress, and avoids dividing by
  // zero.
  if (goalCount() <= 0) return 1.0f;
  return std::clamp(static_cast<float>(count()) / static_cast<float>(goalCount()), 0.0f, 1.0f);
}

// What subscribe returns is kept in observers_, so stopObserving can drop every subscription at
// once.
void AchievementHandler::observe(std::string_view notification, Observer observer) {
  observers_.push_back(NotificationServer::instance().subscribe(gameObject(), notification,
                                                                NotificationServer::Action(std::move(observer))));
}

void AchievementHandler::stopObserving() { observers_.clear(); }

}  // namespace carom
