/*
 * Keeps the definitions and the stock of powerups and boosts, saves them and hands the use of a
 * powerup to its activation part. Command lines fill the lists after bootstrap has registered the
 * handlers, and bootstrapDidComplete then loads the saved counts over them. That order matters:
 * loading skips ids that are not defined yet, and saving writes only the ids gathered at that
 * point. A change of stock through an award or a use is saved first, then announced to listeners
 * and then logged. The lists own their entries, and the pointers handed out are borrowed from
 * them.
 */
#include "playfield/powerups/PowerupController.h"

#include <algorithm>

#include "engine/buildflags/DebugButtons.h"
#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/loot/LootDropTable.h"
#include "engine/loot/LootDropTableController.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/PlayAnalytics.h"

namespace carom {
namespace {

constexpr const char* kFoundColour = "#00FF00";
constexpr const char* kLoadoutChanged = "LoadoutCountDidChange";


}  // namespace

void PowerupController::awake() {
  SingletonComponent<PowerupController>::awake();
  // Only the component that became the singleton installs the turn hooks, so a duplicate cannot
  // take them over.
  if (instance() == this) turnHooksSlot_ = PowerupTurnHooks::install(*this);
}

void PowerupController::onDestroy() {
  turnHooksSlot_.reset();
}

// The lowered names keep the order of iconSvgs, because getSvgIcon uses the position of a name to
// pick the sprite. They must be ready before the first definition line asks for an icon.
void PowerupController::bootstrap() {
  registerCommands();
  iconSvgNames_.clear();
  for (const PowerupIcon& icon : iconSvgs) iconSvgNames_.push_back(AsciiCase::toLower(icon.name));
}

void PowerupController::registerCommands() {
  CommandDispatch& dispatch = CommandDispatch::dispatcher();
  // The handlers hold a Ref and test it on each call, so a line that arrives when the controller
  // is gone does nothing.
  const Ref<PowerupController> self(this);
  dispatch.registerFunction("definePowerup", [self](Command& line) {
    if (PowerupController* controller = self.get()) controller->definePowerup(line);
  });
  dispatch.registerFunction("defineBoost", [self](Command& line) {
    if (PowerupController* controller = self.get()) controller->defineBoost(line);
  });
}

// All checks come before anything is stored, so a rejected line leaves the list and the dictionary
// as they were.
void PowerupController::definePowerup(Command& line) {
  auto powerup = std::make_unique<PowerupMeta>(line);
  if (powerup->powerupId.empty()) {
    line.setError("A powerup line needs its id");
    return;
  }
  if (powerup->hasNegativePriceOrCount()) {
    line.setError("[PowerupController] A powerup's price and counts cannot be negative");
    return;
  }
  // Without an icon list the lookups are skipped, which avoids an error in the log for each
  // definition.
  if (!iconSvgs.empty()) {
    powerup->buttonSvg = getSvgIcon(powerup->buttonSvgName);
    powerup->useInstructionsSvg = getSvgIcon(powerup->useInstructionsSvgName);
  }
  // The dictionary borrows the pointer and the list owns the object. The pointer must be taken
  // before the move empties the local variable, and it stays valid when the list grows because
  // only the owning pointers move.
  allPowerupMetasDictionary_[powerup->powerupId] = powerup.get();
  allPowerupMetasList_.push_back(std::move(powerup));
}

void PowerupController::defineBoost(Command& line) {
  auto boost = std::make_unique<BoostMeta>(line);
  if (boost->boostID.empty()) {
    line.setError("A boost line needs its id");
    return;
  }
  if (boost->hasNegativePriceOrCount()) {
    line.setError("[PowerupController] A boost's price and counts cannot be negative");
    return;
  }
  if (!iconSvgs.empty()) boost->buttonSvg = getSvgIcon(boost->buttonSvgName);
  // Boosts have no dictionary; boostWithType finds them by going through this list.
  boosts_.push_back(std::move(boost));
}

void PowerupController::bootstrapDidComplete() {
  // The total count of powerups covers this many entries, so it is 0 until this step has run.
  powerupCount_ = allPowerupMetasList_.size();
  allPowerupIds_.clear();
  for (const auto& [id, powerup] : allPowerupMetasDictionary_) allPowerupIds_.push_back(id);
  // Sorting gives the saved entries a fixed order that does not depend on how the dictionary is
  // walked.
  std::sort(allPowerupIds_.begin(), allPowerupIds_.end());
  // The stock is loaded once all ids are known, and the notifications are observed last, when the
  // parts that answer them have been found.
  loadState();
  activation_.findParts();
  observeNotifications();
}

void PowerupController::observeNotifications() {
  NotificationServer& server = NotificationServer::instance();
  // Emptying the list first keeps one subscription for each notification in it when this runs
  // again.
  observers_.clear();
  observers_.push_back(server.subscribe(gameObject(), "LevelDidReset", NotificationServer::SimpleAction([this] {
                                          activation_.levelDidReset();
                                          powerupsUsedThisLevel = 0;
                                        })));
  observers_.push_back(server.subscribe(gameObject(), "turnDidComplete",
                                        NotificationServer::SimpleAction([this] { activation_.turnDidComplete(); })));
  observers_.push_back(server.subscribe(gameObject(), "BombDidLaunch",
                                        NotificationServer::SimpleAction([this] { activation_.bombDidLaunch(); })));
}

// With the flag set, the id is used exactly as given: "Bomb" is then looked up as "Bomb", while
// without the flag it becomes "bomb". A miss is logged as an error, so use isPowerup to test an id
// that may be unknown.
PowerupMeta* PowerupController::getPowerup(std::string_view id, bool idAlreadyToLowered) const {
  const std::string key = idAlreadyToLowered ? std::string(id) : AsciiCase::toLower(id);
  const auto found = allPowerupMetasDictionary_.find(key);
  if (found != allPowerupMetasDictionary_.end()) return found->second;
  KDebug::LogError("[PowerupController] Tried to get invalid powerup ID '" + std::string(id) + "'");
  return nullptr;
}

bool PowerupController::isPowerup(std::optional<std::string_view> id) const {
  if (!id) {
    KDebug::LogColor(kFoundColour, "tried to find a null powerup");
    return false;
  }
  // The test is exact about case, unlike the default lookup in getPowerup.
  return allPowerupMetasDictionary_.contains(std::string(*id));
}

// This asks whether the id names a boost type, not whether such a boost was defined, so
// boostWithID can still return null after a true.
bool PowerupController::isBoost(std::string_view id) {
  return BoostMeta::fastParseBoostType(id, BoostType::none) != BoostType::none;
}

BoostMeta* PowerupController::boostWithID(std::string_view id) const {
  return boostWithType(BoostMeta::fastParseBoostType(id, BoostType::none));
}

BoostMeta* PowerupController::boostWithType(BoostType type) const {
  for (const auto& boost : boosts_) {
    if (boost->boostType == type) return boost.get();
  }
  return nullptr;
}

// A type without a definition costs 100 coins.
int PowerupController::boostCost(BoostType type) const {
  const BoostMeta* boost = boostWithType(type);
  return boost ? boost->coinCost : 100;
}

std::vector<PowerupMeta*> PowerupController::currentlyAvailablePowerups() const {
  std::vector<PowerupMeta*> available;
  for (const auto& powerup : allPowerupMetasList_) {
    if (powerup->IsUnlocked()) available.push_back(powerup.get());
  }
  return available;
}

std::vector<BoostMeta*> PowerupController::currentlyAvailableBoosts() const {
  std::vector<BoostMeta*> available;
  for (const auto& boost : boosts_) {
    if (boost->IsUnlocked()) available.push_back(boost.get());
  }
  return available;
}

// Only an exact match of the level counts, so a powerup unlocked at 5 is not listed for level 6.
// Powerups come before boosts, each in the order of definition.
std::vector<std::string> PowerupController::powerupsUnlockedAtLevel(int level) const {
  std::vector<std::string> ids;
  for (const auto& powerup : allPowerupMetasList_) {
    if (powerup->levelUnlocked == level) ids.push_back(powerup->powerupId);
  }
  for (const auto& boost : boosts_) {
    if (boost->levelUnlocked == level) ids.push_back(boost->boostID);
  }
  return ids;
}

int PowerupController::getTotalCurrentPowerupCount() const {
  int total = 0;
  for (std::size_t i = 0; i < powerupCount_ && i < allPowerupMetasList_.size(); ++i)
    total += allPowerupMetasList_[i]->currentCount;
  return total;
}

// Boosts come first, then powerups, each as the first three letters of its id and its count. With
// no boosts, 3 of "bomb" and 0 of "mallet" give "bom,3,mal,0". Without a controller the text is
// empty.
std::string PowerupController::inventorySummaryAbbreviated() {
  std::string summary;
  const PowerupController* controller = instance();
  if (controller == nullptr) return summary;
  const auto add = [&summary](const std::string& id, int count) {
    if (!summary.empty()) summary += ",";
    summary += id.substr(0, 3) + "," + std::to_string(count);
  };
  for (const auto& boost : controller->boosts_) add(boost->boostID, boost->currentCount);
  for (const auto& powerup : controller->allPowerupMetasList_) add(powerup->powerupId, powerup->currentCount);
  return summary;
}

// The result points into iconSvgs, so it is valid only as long as that list keeps its elements in
// place.
const Sprite* PowerupController::getSvgIcon(std::string_view name) const {
  const std::string lowered = AsciiCase::toLower(name);
  // The names are a copy made in bootstrap; checking both sizes keeps the index inside the icon
  // list if the two differ in length.
  for (std::size_t i = 0; i < iconSvgNames_.size() && i < iconSvgs.size(); ++i) {
    if (iconSvgNames_[i] == lowered) return &iconSvgs[i].sprite;
  }
  KDebug::LogError("[PowerupController] Failed to find SVG named '" + lowered +
                   "'. Refresh the controller's icon list in the scene.");
  return nullptr;
}

// Saving comes before the notice, so the stock has been written by the time listeners hear of it.
void PowerupController::didChangeStock() {
  saveState();
  NotificationServer::instance().postNotification(kLoadoutChanged);
}

// A null powerup is ignored, which lets the overload by id pass on a failed lookup. The log gets
// the amount and the new total: awarding 3 on a stock of 2 reports 3 and 5.
void PowerupController::awardPowerup(PowerupMeta* powerup, int amount, std::string_view source, int coinCost) {
  if (powerup == nullptr) return;
  powerup->currentCount += amount;
  didChangeStock();
  if (PlayAnalytics* analytics = PlayAnalytics::ifInstalled())
    analytics->logEventPowerupAcquired(powerup->powerupId, amount, powerup->currentCount, coinCost, source);
}

void PowerupController::awardPowerup(std::string_view id, int amount, std::string_view source, int coinCost) {
  awardPowerup(getPowerup(id), amount, source, coinCost);
}

void PowerupController::awardBoost(BoostMeta* boost, int amount, std::string_view source, int coinCost) {
  if (boost == nullptr) return;
  boost->currentCount += amount;
  didChangeStock();
  if (PlayAnalytics* analytics = PlayAnalytics::ifInstalled())
    analytics->logEventPowerupAcquired(boost->boostID, amount, boost->currentCount, coinCost, source);
}

void PowerupController::awardBoost(std::string_view boostId, int amount, std::string_view source, int coinCost) {
  BoostMeta* boost = boostWithID(boostId);
  // The boost lookup is silent, so the error is logged here; for powerups getPowerup does it.
  if (boost == nullptr) {
    KDebug::LogError("[PowerupController] awardBoost was passed an invalid boostId: " + std::string(boostId));
    return;
  }
  awardBoost(boost, amount, source, coinCost);
}

void PowerupController::awardBoost(BoostType type, int amount, std::string_view source, int coinCost) {
  BoostMeta* boost = boostWithType(type);
  if (boost == nullptr) {
    KDebug::LogError("[PowerupController] awardBoost was passed an invalid boostType: " +
                     std::string(boostTypeName(type)));
    return;
  }
  awardBoost(boost, amount, source, coinCost);
}

// The log gets the count after the unit is taken, so using one of 3 reports 1 used and 2 left. A
// null powerup is ignored, as in the award.
void PowerupController::substractPowerup(PowerupMeta* powerup) {
  if (powerup == nullptr) return;
  --powerup->currentCount;
  didChangeStock();
  if (PlayAnalytics* analytics = PlayAnalytics::ifInstalled())
    analytics->logEventPowerupUsed(powerup->powerupId, 1, powerup->currentCount);
}

// Nothing is stored here. For a known id the loadout notice goes out so that listeners read the
// powerup again, and this is why locking can share the method.
void PowerupController::unlockPowerup(std::string_view id, bool idAlreadyToLowered) {
  if (getPowerup(id, idAlreadyToLowered) != nullptr) NotificationServer::instance().postNotification(kLoadoutChanged);
}

void PowerupController::lockPowerup(std::string_view id, bool idAlreadyToLowered) {
  unlockPowerup(id, idAlreadyToLowered);
}

// A missing or empty map name stands for the main map, and case does not matter, so "Main" matches
// too.
bool PowerupController::isMainMap(std::optional<std::string_view> map) {
  return !map || map->empty() || AsciiCase::equal(*map, "main");
}

// The first match in the order of definition wins, not the one with the lowest level. At level 12
// a powerup unlocked at 5 is still returned if its tutorial has not been seen. Other maps get
// none.
PowerupMeta* PowerupController::getPowerupForCallout(int level, std::optional<std::string_view> map) const {
  if (!isMainMap(map)) return nullptr;
  for (const auto& powerup : allPowerupMetasList_) {
    if (!powerup->hasSeenTutorial && powerup->levelUnlocked <= level) return powerup.get();
  }
  return nullptr;
}

// This and powerupIDForCallout must be changed together, since each is the other's inverse:
// "mallet" gives 13 and 13 gives "mallet". Zero means that the id has no callout.
int PowerupController::calloutTypeForPowerup(std::string_view id) {
  if (AsciiCase::equal(id, "bomb")) return 6;
  if (AsciiCase::equal(id, "shuffler")) return 10;
  if (AsciiCase::equal(id, "mallet")) return 13;
  if (AsciiCase::equal(id, "freeze")) return 14;
  return 0;
}

std::string PowerupController::powerupIDForCallout(int calloutType) {
  switch (calloutType) {
    case 6: return "bomb";
    case 10: return "shuffler";
    case 13: return "mallet";
    case 14: return "freeze";
    default: return "";
  }
}

// The callout lookup ignores case, so the id needs no lowering.
void PowerupController::setupCallouts(std::string_view powerupId, bool) {
  const int callout = calloutTypeForPowerup(powerupId);
  if (callout == 0) return;
  // Without a level there is no queue to put the callout in, and it is dropped.
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->queueCallout(callout);
}

void PowerupController::powerupCalloutSeen(std::string_view id) {
  PowerupMeta* powerup = getPowerup(id);
  if (powerup == nullptr) return;
  powerup->hasSeenTutorial = true;
  // Saved at once so that the callout does not return after a restart. The stock is unchanged, so
  // no loadout notice is needed.
  saveState();
}

// Grants the starting stock of each powerup the level has reached, with the tutorial flag as the
// mark that it was given. At level 10, a powerup unlocked at 8 with an initial count of 3 gets 3
// on the first call and nothing on the next.
void PowerupController::unlockPowerupsIfRequired(int level, std::optional<std::string_view> map) {
  if (!isMainMap(map)) return;
  for (const auto& powerup : allPowerupMetasList_) {
    if (powerup->hasSeenTutorial || powerup->levelUnlocked > level) continue;
    // The flag must be set before the award, because the award saves the state. Set afterwards, it
    // would be stored as unseen and the stock could be granted again after a reload.
    powerup->hasSeenTutorial = true;
    awardPowerup(powerup.get(), powerup->initialCount, "tutorial", 0);
  }
}

BoostType PowerupController::getBoostTypeForCallout(int level, std::optional<std::string_view> map) const {
  if (!isMainMap(map)) return BoostType::none;
  for (const auto& boost : boosts_) {
    if (boost->canDoCalloutForLevel(level)) return boost->boostType;
  }
  return BoostType::none;
}

void PowerupController::boostCalloutSeen(BoostType type) {
  BoostMeta* boost = boostWithType(type);
  if (boost == nullptr) return;
  boost->hasSeenTutorial = true;
  saveState();
}

// False when no boost is defined.
bool PowerupController::hasAnyBoostBeenCalledOut() const {
  return std::any_of(boosts_.begin(), boosts_.end(), [](const auto& boost) { return boost->hasSeenTutorial; });
}

bool PowerupController::isBoostUnlocked(BoostType type) const {
  const BoostMeta* boost = boostWithType(type);
  return boost != nullptr && boost->IsUnlocked();
}

// The flags change in memory only and reach the save with the next saveState; the debug method
// below saves by itself.
void PowerupController::debugUnlockAllCallouts() {
  for (const auto& boost : boosts_) boost->hasSeenTutorial = true;
  for (const auto& powerup : allPowerupMetasList_) powerup->hasSeenTutorial = true;
}

void PowerupController::debugTryForceUnlockBoost(int level) {
  if (!DebugButtons::areOn()) return;
  for (const auto& boost : boosts_) {
    if (boost->levelUnlocked <= level) boost->hasSeenTutorial = true;
  }
  saveState();
}

// Powerups and boosts must be unlocked to drop, while an id that is neither is not limited here.
bool PowerupController::lootIsAvailable(std::string_view id) const {
  if (allPowerupMetasDictionary_.contains(std::string(id))) return getPowerup(id)->IsUnlocked();
  if (isBoost(id)) return isBoostUnlocked(BoostMeta::fastParseBoostType(id, BoostType::none));
  return true;
}

std::string PowerupController::dailyChallengeLootDrop(bool includePowerups, bool includeBoosts,
                                                      std::string_view fallbackDrop) {
  if (!includePowerups && !includeBoosts) return std::string(fallbackDrop);
  LootDropTableController& tables = LootDropTableController::instance();
  LootDropTable table;
  if (includePowerups) table.addEntries(tables.tableWithName("dailychallenge_powerup_drop").get(), false);
  if (includeBoosts) table.addEntries(tables.tableWithName("dailychallenge_boost_drop").get(), false);
  const PowerupController* controller = instance();
  std::vector<std::string> locked;
  // The locked ids are gathered first and removed afterwards, so the table does not change while
  // its entries are being walked. Without a controller every entry counts as locked and the
  // fallback is returned.
  for (const std::string& key : table.allEntries()) {
    if (controller == nullptr || !controller->lootIsAvailable(key)) locked.push_back(key);
  }
  table.removeEntriesFromTable(locked);
  if (table.Count() == 0) return std::string(fallbackDrop);
  return table.dropLoot(false);
}

void PowerupController::loadState() {
  stateList_.load();
  // The first state is the number of entries, and the entries follow it one by one. The reading
  // order must match saveState.
  const std::int32_t stored = stateList_.nextInt(0);
  // A count larger than the list (a damaged or forged save) reads only what is there.
  const std::int32_t present = std::max(stateList_.stateCount() - 1, 0);
  if (stored > present) {
    KDebug::LogWarning("[PowerupController] The saved powerups claim " + std::to_string(stored) + " entries but hold " +
                       std::to_string(present));
  }
  const std::int32_t count = std::min(stored, present);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::string entry = stateList_.nextString("");
    if (entry.empty()) continue;
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Splits the entry at its colons and keeps empty pieces, so "bomb:1:3:0" gives four fields.
    // The piece after the last colon ends the loop.
    while (true) {
      const std::size_t colon = entry.find(':', start);
      fields.push_back(entry.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
    // Three fields are accepted as an entry without the tutorial flag, which is then read as
    // unseen. The second field, the unlocked state, is written by saveState but not read back.
    if (fields.size() != 3 && fields.size() != 4) continue;
    const auto found = allPowerupMetasDictionary_.find(fields[0]);
    if (found == allPowerupMetasDictionary_.end()) {
      KDebug::LogWarning("[PowerupController] Invalid powerup ID '" + fields[0] + "' found in save game.");
      continue;
    }
    PowerupMeta& powerup = *found->second;
    // A count that is no number falls back to 0, and a negative one such as -2 is raised to 0.
    powerup.currentCount = std::max(MathExtensions::parseInt(std::string_view(fields[2]), 0), 0);
    powerup.hasSeenTutorial = fields.size() == 4 && MathExtensions::parseBool(std::string_view(fields[3]), false);
  }
}

// Must not run before bootstrapDidComplete has gathered the ids, or it would write a count of 0
// and no powerup entries over the save.
void PowerupController::saveState() {
  stateList_.reset();
  stateList_.pushState(static_cast<std::int32_t>(allPowerupIds_.size()));
  for (const std::string& id : allPowerupIds_) {
    // The lookup by at() throws on an unknown id; that cannot happen while the ids come from this
    // dictionary's own keys and none is removed.
    const PowerupMeta& powerup = *allPowerupMetasDictionary_.at(id);
    // An unlocked bomb with 3 in stock and its tutorial unseen becomes "bomb:1:3:0". The colon
    // separates the fields, so an id must not contain one.
    stateList_.pushState(id + ":" + (powerup.IsUnlocked() ? "1" : "0") + ":" + std::to_string(powerup.currentCount) +
                         ":" + (powerup.hasSeenTutorial ? "1" : "0"));
  }
  stateList_.save(false);
  // Boosts are not part of the list above and save their own state.
  for (const auto& boost : boosts_) boost->saveState();
}

void PowerupController::clearState() {
  for (const auto& boost : boosts_) boost->clearState();
  // The values in memory are cleared too, since the next saveState would otherwise write the old
  // stock back.
  for (const auto& powerup : allPowerupMetasList_) {
    powerup->currentCount = 0;
    powerup->hasSeenTutorial = false;
  }
  stateList_.removeFromState();
  stateList_.load();
}

// True means that the use went ahead, not that it was paid. For a bomb or a mallet activatePowerup
// returns false and the stock stays as it is until the launch or the picked block; for a shuffle
// it returns true and the unit is taken here.
bool PowerupController::usePowerup(PowerupMeta* powerup, bool isFirstTimeShowing) {
  if (!hasPowerupToUse(powerup) || !isPowerupAllowed(powerup)) return false;
  if (activatePowerup(powerup->powerupId, isFirstTimeShowing)) substractPowerup(powerup);
  return true;
}

}  // namespace carom
