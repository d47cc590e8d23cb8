/*
 * Turns achievement definitions into live handlers, starts their chains and pays out their
 * rewards. bootstrap() registers the command that collects definitions; bootstrapDidComplete()
 * then makes the handlers and, on Android and iOS, signs in to the platform. Platform descriptions
 * may arrive before or after that point and lead to a second start that reuses existing handlers.
 * Collecting runs through processCompletedAchievement(), which saves the collected state before it
 * grants anything.
 */
#include "economy/achievements/AchievementController.h"

#include <charconv>

#include "economy/achievements/AchievementHandler.h"
#include "economy/achievements/AchievementPlatform.h"
#include "economy/rewards/ChestReveal.h"
#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/cloudsave/GPGSCloudSave.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/device/RuntimePlatform.h"

namespace carom {
namespace {

// Empty pieces are kept: "a::b" split at ':' gives "a", "" and "b", and an empty text gives one
// empty piece. processReward() relies on this to notice malformed rewards.
std::vector<std::string> splitAt(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

int countOf(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number that fits an int: "12" gives 12, while "12x", an empty text
  // or an overflowing number gives 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Rewards of the reward grammar whose second field is a name, not a count.
bool passesAsWritten(std::string_view id) { return id == "crafted" || id == "sticker"; }

}  // namespace

AchievementController::~AchievementController() = default;

void AchievementController::onDestroy() {
  // The pause controller was given a bare this, so the object has to be taken off its list before
  // it goes.
  if (registeredForPauses_) ApplicationPauseController::deregisterForPauses(this);
  registeredForPauses_ = false;
}

void AchievementController::bootstrap() {
  // Has to be registered before the definition lines run, since this function is what fills
  // achievementsInOrder.
  CommandDispatch::dispatcher().registerFunction(AchievementDefinition::kCommand,
                                                 [this](Command& line) { defineAchievement(line); });
  loadState();
  loadedAchievements.clear();
  // The flag keeps a repeated bootstrap from registering twice and tells onDestroy() whether there
  // is anything to undo.
  if (!registeredForPauses_) {
    ApplicationPauseController::registerForPauses(this);
    registeredForPauses_ = true;
  }
}

void AchievementController::bootstrapDidComplete() {
  // Set before the start, because descriptionsDidLoad() starts achievements itself only once this
  // is true.
  bootDidComplete = true;
  // Achievements run on every platform and do not wait for the sign-in, which only serves
  // reporting.
  startAchievements();
  if (!isSupportedPlatform()) return;
  AchievementPlatform& platform = AchievementPlatform::current();
  if (platform.userIsAuthenticated()) {
    authenticationDidComplete(true);
  } else if (!GPGSCloudSave::isAllowedToAuthenticateForGPGS()) {
    // When signing in is not allowed, no attempt is made and the case is handled like a failed
    // one.
    authenticationDidComplete(false);
  } else {
    // The answer may come after this object is destroyed, so the callback holds a Ref and checks
    // it.
    const Ref<AchievementController> self(this);
    platform.authenticate([self](bool success) {
      if (AchievementController* controller = self.get()) controller->authenticationDidComplete(success);
    });
  }
}

void AchievementController::authenticationDidComplete(bool success) {
  if (!success) {
    KDebug::LogPink("[AchievementController] Failed to authenticate");
    return;
  }
  KDebug::Log("[AchievementController] Authenticated. Sweet");
  // Handlers were started before the sign-in finished, so their progress so far is reported now.
  for (const Ref<AchievementHandler>& handler : activeHandlers) {
    if (AchievementHandler* live = handler.get()) live->reportProgressToPlatform();
  }
}

void AchievementController::defineAchievement(const Command& line) {
  AchievementDefinition definition(line);
  if (const std::optional<std::string> why = AchievementDefinition::unusableID(definition.achievementID)) {
    KDebug::LogError("[AchievementController] defineAchievement skipped: its id is " + *why);
    return;
  }
  // The list keeps the order of definition for starting, the map serves lookups by id. The list
  // takes its copy first, since the next line moves the definition away.
  achievementsInOrder.push_back(definition);
  achievementMap[definition.achievementID] = std::move(definition);
}

std::optional<AchievementDefinition> AchievementController::achievementDefinitionWithID(std::string_view id) const {
  // Only the id asked for is lowered, so definitions must already carry theirs in lower case to be
  // found. handlerWithID() depends on the same rule.
  const auto found = achievementMap.find(AsciiCase::toLower(id));
  if (found == achievementMap.end()) return std::nullopt;
  return found->second;
}

AchievementHandler* AchievementController::handlerWithID(std::string_view id) const {
  const std::string lowered = AsciiCase::toLower(id);
  for (const Ref<AchievementHandler>& handler : activeHandlers) {
    // A handler that has been destroyed leaves an empty reference in the list, which is passed
    // over.
    AchievementHandler* live = handler.get();
    if (live != nullptr && live->achievementID() == lowered) return live;
  }
  return nullptr;
}

std::vector<AchievementHandler*> AchievementController::orderedAchievements() const {
  std::vector<AchievementHandler*> handlers;
  for (const Ref<AchievementHandler>& handler : activeHandlers) {
    if (AchievementHandler* live = handler.get()) handlers.push_back(live);
  }
  return handlers;
}

bool AchievementController::hasUncollectedAchievements() const {
  for (const Ref<AchievementHandler>& handler : activeHandlers) {
    const AchievementHandler* live = handler.get();
    if (live != nullptr && live->needsToBeCollected()) return true;
  }
  return false;
}

AchievementHandler* AchievementController::createHandler(const AchievementDefinition& definition) {
  for (const Ref<AchievementHandler>& prefab : handlerPrefabs) {
    const AchievementHandler* source = prefab.get();
    // The first prefab with the wanted key wins, ignoring case; unset entries in the prefab list
    // are skipped.
    if (source == nullptr || !AsciiCase::equal(source->behaviourKey(), definition.behaviourKey)) continue;
    AchievementHandler* handler = instantiate(*source, transform());
    if (handler == nullptr) return nullptr;
    // The object is named after the achievement and switched on here, before the caller loads the
    // definition into it.
    handler->gameObject()->setName(definition.achievementID);
    handler->gameObject()->setActive(true);
    return handler;
  }
  KDebug::LogError("[AchievementController] CANNOT FIND HANDLER PREFAB: " + definition.behaviourKey);
  return nullptr;
}

void AchievementController::startAchievements() {
  // Rebuilt on every start, from old and new handlers alike, so a second start does not list a
  // chain twice on account of the first.
  chainStartAchievements.clear();
  for (const AchievementDefinition& definition : achievementsInOrder) {
    // A second start (after the platform's descriptions arrive) keeps the handlers it made before.
    AchievementHandler* handler = handlerWithID(definition.achievementID);
    if (handler == nullptr) {
      handler = createHandler(definition);
      // Without a matching prefab the achievement is left out, and the next start tries again.
      if (handler == nullptr) continue;
      handler->loadWithDefinition(definition);
      activeHandlers.emplace_back(handler);
    }
    if (handler->info.chainNumber == 1) chainStartAchievements.emplace_back(handler);
  }
  // A separate loop, so the handlers of this pass are all in activeHandlers before the first chain
  // starts. On a second start this call reaches handlers already started and has to bear
  // repeating.
  for (const Ref<AchievementHandler>& start : chainStartAchievements) {
    if (AchievementHandler* live = start.get()) live->startAchievementChain();
  }
}

void AchievementController::achievementDidComplete(AchievementHandler* handler) {
  if (handler == nullptr) return;
  handler->achievementDidComplete();
  // Posted after the handler's own completion step, so listeners see its finished state.
  NotificationServer::instance().postNotification(kDidCompleteNotification, handler);
}

void AchievementController::achievementWasCollected(AchievementHandler* handler) {
  if (handler == nullptr) return;
  // Marked and saved before the progress is worked out again, so that step already sees the
  // achievement as collected.
  handler->isCollected = true;
  handler->save();
  // The counter is at or above the goal: this runs the completion step once more.
  handler->calculateProgress();
  handler->startNextAchievementInChain();
  // The second save records what the completion step and the move to the next link changed in this
  // handler; the game state is saved after it.
  handler->save();
  GameStateController::save();
}

void AchievementController::processCompletedAchievement(AchievementHandler* handler) {
  if (handler == nullptr || !handler->needsToBeCollected()) return;
  // Copied before the collecting step, which changes the handler.
  const std::string reward = handler->reward();
  // The collected mark is saved before the reward is granted, so a stop between the two cannot pay
  // the same reward twice.
  achievementWasCollected(handler);
  processReward(reward);
  NotificationServer::instance().postNotification(kWasCollectedNotification, handler);
}

// The reward is a list of name:value pieces parted by spaces. "coins:50 sticker:star oops" grants
// "coins:50" and "sticker:star" and logs "oops"; "coins:x" becomes "coins:0", because the value is
// no number.
void AchievementController::processReward(std::string_view reward) {
  std::vector<std::string> rewards;
  for (const std::string& piece : splitAt(reward, ' ')) {
    // Two spaces in a row leave an empty piece, which is skipped without an error.
    if (piece.empty()) continue;
    const std::vector<std::string> parts = splitAt(piece, ':');
    if (parts.size() != 2 || parts[0].empty()) {
      // One bad piece costs only itself; the rest of the reward is still granted.
      KDebug::LogError("[AchievementController] processAward() was given an award string of an invalid format: " +
                       piece);
      continue;
    }
    rewards.push_back(passesAsWritten(parts[0]) ? piece : parts[0] + ":" + std::to_string(countOf(parts[1])));
  }
  // With no usable piece left, no chest is opened.
  if (rewards.empty()) return;
  ChestReveal::current().showChestOpen(rewards, kRewardSource, BoxType::standard, nullptr);
}

void AchievementController::clearState() {
  dailyQuestID.clear();
  saveState();
  for (const AchievementDefinition& definition : achievementsInOrder) {
    AchievementHandler* handler = handlerWithID(definition.achievementID);
    // An achievement that never got a handler has nothing to wipe.
    if (handler == nullptr) continue;
    handler->wipeAchievement();
    // Only the first link is started; later links follow as the earlier ones are collected.
    if (definition.chainNumber == 1) handler->startAchievementChain();
  }
}

void AchievementController::saveState() {
  GameStateList list(kStateKey);
  // Emptied first, so the pushed value is the first entry, the one loadState() reads back. Further
  // fields have to be pushed and read in the same order.
  list.reset();
  list.pushState(dailyQuestID);
  list.save(false);
}

void AchievementController::loadState() {
  GameStateList list(kStateKey);
  list.load();
  dailyQuestID = list.nextString("");
}

bool AchievementController::isSupportedPlatform() {
  const RuntimePlatform platform = currentPlatform();
  return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

bool AchievementController::userIsAuthenticated() const { return AchievementPlatform::current().userIsAuthenticated(); }

void AchievementController::loadAchievementsFromSocial() {
  if (!isSupportedPlatform()) return;
  const Ref<AchievementController> self(this);
  AchievementPlatform::current().loadAchievementDescriptions([self](std::vector<std::string> ids) {
    if (AchievementController* controller = self.get()) controller->descriptionsDidLoad(std::move(ids));
  });
}

void AchievementController::descriptionsDidLoad(std::vector<std::string> ids) {
  // Set for an empty answer too: it records that the platform has answered, not that it had
  // anything.
  achievementsDidTryLoad = true;
  if (ids.empty()) {
    KDebug::Log("[AchievementController] No achievements found");
    return;
  }
  loadedAchievements.insert(loadedAchievements.end(), ids.begin(), ids.end());
  KDebug::LogYellow(std::string("[AchievementController] PROCESS LOADED CHEEVOS ") +
                    (bootDidComplete ? "True" : "False") + " " + (achievementsDidTryLoad ? "True" : "False"));
  // Before the boot is done the ids are only kept; bootstrapDidComplete() will start the
  // achievements itself.
  if (!bootDidComplete || !achievementsDidTryLoad) return;
  // Ids the game does not define are only logged; they create no handler.
  for (const std::string& id : loadedAchievements) {
    if (!achievementDefinitionWithID(id))
      KDebug::Log("[AchievementController] CANNOT FIND DEFINITION FOR ACHIEVEMENT: " + id);
  }
  startAchievements();
}

}  // namespace carom
