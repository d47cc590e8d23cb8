/*
 * Holds the ball patterns and ingredients, the selected pattern and the queue of dropped patterns
 * awaiting award. Bootstrap registers the commands that define these items and installs the
 * adapters through which other systems ask about them. Once bootstrap is complete the saved
 * selection and queue are read, the art is loaded a frame later, and past purchases are applied
 * when the biller is ready. Both item maps are keyed by lower-case id, so every lookup lowers its
 * key first. The selection and queue are saved here, while each item loads its own state.
 */
#include "economy/crafting/CraftingController.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "economy/catalogue/EconomyController.h"
#include "economy/crafting/ControllerBallPatternLooks.h"
#include "economy/crafting/ControllerCraftingRewards.h"
#include "economy/crafting/ControllerEquippedBall.h"
#include "economy/crafting/ControllerOfferNeighbours.h"
#include "economy/crafting/CraftingPatternComparer.h"
#include "economy/crafting/CraftingRarityText.h"
#include "economy/crafting/panels/CraftingPatternUnlockPanel.h"
#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateList.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/core/Objects.h"
#include "services/analytics/AnalyticsReadings.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "services/backend/GameSparksController.h"

namespace carom {
namespace {

constexpr const char* kLog = "[CraftingController] ";

// Keys other owners keep in the state store; a pattern or an ingredient must not take one.
constexpr std::array<std::string_view, 16> kReservedStateKeys{
    "crftng", "lfct", "eccnt",     "spcl_off",       "achcon", "ps",    "scd_scc", "gsunlk",
    "cgid",   "evco", "hj_przclm", "hj_calloutflag", "ncco",   "iaptx", "rec",     "fwdctr"};

// A level without a map id counts as being on the main map.
bool isMainMap(std::string_view mapID) { return mapID.empty() || AsciiCase::equal(mapID, "main"); }

void logNonCriticalEvent(std::string_view event, std::string_view context) {
  if (WumbleAnalyticsController* analytics = findObjectOfType<WumbleAnalyticsController>())
    analytics->logNonCriticalEvent(event, context);
}

CraftingController::PatternRef lookupPattern(const MappedList<CraftingController::PatternRef>& map,
                                             std::optional<std::string_view> id) {
  // Definitions are stored under lower-case keys, so an unlowered id such as "Fire" would miss the
  // entry "fire". No id gives null.
  return id ? map.itemWithKey(AsciiCase::toLower(*id)) : nullptr;
}

}  // namespace

CraftingController::CraftingController() = default;
CraftingController::~CraftingController() = default;

void CraftingController::awake() {
  SingletonComponent::awake();
  live_ = Ref<CraftingController>(this);
}

void CraftingController::bootstrap() {
  live_ = Ref<CraftingController>(this);
  registerCommands();
  // The selection stays empty until loadState, since the saved id can be resolved only once the
  // patterns are defined.
  currentActivePattern = nullptr;
  // The adapters are created only if absent, so a repeated bootstrap installs the same objects
  // again.
  if (!rewards_) rewards_ = std::make_unique<ControllerCraftingRewards>(*this);
  if (!looks_) looks_ = std::make_unique<ControllerBallPatternLooks>(*this);
  if (!equipped_) equipped_ = std::make_unique<ControllerEquippedBall>(*this);
  if (!offers_) offers_ = std::make_unique<ControllerOfferNeighbours>(*this);
  rewardsSlot_ = CraftingRewards::install(*rewards_);
  looksSlot_ = BallPatternLooks::install(*looks_);
  equippedSlot_ = EquippedBallSource::install(*equipped_);
  offersSlot_ = OfferNeighbours::install(*offers_);
  AnalyticsReadings::shared().craftingInventorySummary = [] { return inventorySummaryAbbreviated(); };
}

void CraftingController::bootstrapDidComplete() {
  // Must come before the purchase check below, which ends in saveState. Saving first would
  // overwrite the stored selection with the standard pattern and the stored queue with an empty
  // one.
  loadState();
  // The controller may be gone by the next frame, so the callback holds a Ref and tests it before
  // use.
  AnimationHelper::playOnNextFrame(this, [self = Ref<CraftingController>(this)] {
    if (CraftingController* crafting = self.get()) crafting->loadCraftingArt();
  });
  const EconomyController* economy = EconomyController::instance();
  // The purchase history is read at once if the biller is already up. Otherwise the check waits
  // for its notification, which may have been posted too early to be heard by a new subscriber in
  // the first case.
  if (economy != nullptr && economy->billerIsReady()) {
    checkWumbleBallIaps();
    return;
  }
  billerObserver_ = NotificationServer::instance().subscribe(
      gameObject(), "BillerDidBoot", NotificationServer::SimpleAction([this] { checkWumbleBallIaps(); }));
}

void CraftingController::onDestroy() {
  // The callback captures a bare this, so the subscription has to end before the controller does.
  billerObserver_.reset();
  rewardsSlot_.reset();
  looksSlot_.reset();
  equippedSlot_.reset();
  AnalyticsReadings::shared().craftingInventorySummary = nullptr;
}

void CraftingController::registerCommands() {
  CommandDispatch& dispatch = CommandDispatch::dispatcher();
  const Ref<CraftingController> self(this);
  // Wraps each handler so that a command arriving after the controller is destroyed does nothing
  // instead of calling into a dead object.
  const auto bind = [self](auto action) {
    return [self, action](Command& line) {
      if (CraftingController* crafting = self.get()) action(*crafting, line);
    };
  };
  dispatch.registerFunction("definePattern",
                            bind([](CraftingController& crafting, Command& line) { crafting.definePattern(line); }));
  dispatch.registerFunction("defineIngredient",
                            bind([](CraftingController& crafting, Command& line) { crafting.defineIngredient(line); }));
  dispatch.registerFunction("defineMapPatternUnlock", bind([](CraftingController& crafting, Command& line) {
                              // The second argument is the key and the first the pattern id. A
                              // later line with the same key replaces the earlier one.
                              if (line[1] && line[2])
                                crafting.mapNarrativePatternUnlocks[std::string(*line[2])] = *line[1];
                            }));
  dispatch.registerFunction("defineLevelPatternUnlock", bind([](CraftingController& crafting, Command& line) {
                              // The key is the level number as text and is matched against
                              // std::to_string, so "7" is found for level 7 but "07" is not.
                              if (line[1] && line[2]) crafting.mapLevelPatternUnlocks[std::string(*line[2])] = *line[1];
                            }));
}

namespace {

// Reads the rarity from the third argument. Text that does not parse is logged and the definition
// goes on with the caller's fallback: none for a pattern, common for an ingredient.
CraftingRarity rarityOf(const Command& line, CraftingRarity fallback) {
  const std::string text(line[3].value_or(""));
  if (const auto rarity = parseCraftingRarity(text)) return *rarity;
  KDebug::LogError(std::string(kLog) + "fastParseCraftingRarity failed to parse the raw string '" + text + "'");
  return fallback;
}

}  // namespace

// An item's id doubles as its key in the state store, so it must not collide with a key of the
// game or with an item of the other kind. The test runs on the lowered id: "EM_x" becomes "em_x"
// and is refused for its prefix. An empty id is refused too. An id already used by the same kind
// passes, which lets a definition be repeated.
bool CraftingController::idIsFree(std::string_view id, bool isPattern) const {
  const std::string lowered = AsciiCase::toLower(id);
  const bool reserved =
      std::find(kReservedStateKeys.begin(), kReservedStateKeys.end(), lowered) != kReservedStateKeys.end() ||
      lowered.starts_with("em_") || lowered.starts_with("calm_");
  const bool otherKind = isPattern ? ingredientMap.containsKey(lowered) : patternMap.containsKey(lowered);
  if (!reserved && !otherKind && !lowered.empty()) return true;
  KDebug::LogError(std::string(kLog) + "Refused the " + (isPattern ? "pattern" : "ingredient") + " id '" +
                   std::string(id) + "': its state key belongs to " +
                   (otherKind ? "another crafting item" : "the game"));
  return false;
}

void CraftingController::definePattern(Command& line) {
  const std::string id(line[1].value_or(""));
  if (!idIsFree(id, true)) return;
  auto pattern = std::make_shared<CraftingPattern>();
  pattern->itemID = id;
  pattern->svgID = line[2].value_or("");
  pattern->rarity = rarityOf(line, CraftingRarity::none);
  pattern->locKey = line[4].value_or("");
  pattern->rawIngredients = line[5].value_or("");
  pattern->soundTypeKey = line[6].value_or("");
  // Points at the controller's own art list, so graphics appended later are visible to patterns
  // defined before the load.
  pattern->art = &craftingSVGs;
  pattern->loadState();
  // Defining the selected pattern again makes a new object, and the selection must move to it or
  // it would keep showing the old definition.
  if (currentActivePattern && AsciiCase::equal(currentActivePattern->itemID, id)) currentActivePattern = pattern;
  patternMap.Add(pattern, AsciiCase::toLower(id));
  GameStateController* store = GameStateController::instance();
  // One merge handler per id, however often the pattern is defined. The store is tested first, so
  // without one the id is not marked as handled and a later definition can still register.
  if (store == nullptr || !mergeKeys_.insert(AsciiCase::toLower(id)).second) return;
  const Ref<CraftingController> self(this);
  store->addCloudSaveMergeHandler(id, [self, id](const std::string& cloud) {
    const CraftingController* crafting = self.get();
    // Looks the pattern up when the merge happens instead of capturing the object, which a
    // repeated definition could have left out of date.
    if (const PatternRef merged = crafting ? crafting->patternWithID(id) : nullptr)
      merged->cloudSaveMergeHandler(cloud);
  });
}

void CraftingController::defineIngredient(Command& line) {
  const std::string id(line[1].value_or(""));
  if (!idIsFree(id, false)) return;
  auto ingredient = std::make_shared<CraftingIngredient>();
  ingredient->itemID = id;
  ingredient->svgID = line[2].value_or("");
  ingredient->rarity = rarityOf(line, CraftingRarity::common);
  ingredient->locKey = line[4].value_or("");
  ingredient->art = &craftingSVGs;
  ingredient->loadState();
  ingredientMap.Add(ingredient, AsciiCase::toLower(id));
}

// Reads the saved state once; later calls return at once, so they cannot undo changes made since.
// The patterns must be defined by then, because an id that resolves to nothing falls back to the
// standard pattern.
void CraftingController::loadState() {
  if (stateLoaded_) return;
  stateLoaded_ = true;
  GameStateList stateList(kStateKey);
  // The values come back in the order saveState pushes them: first the selected id, then the
  // queue. A change to one method needs the same change in the other.
  std::string selected = stateList.nextString(kStandardPattern);
  if (selected.empty()) selected = kStandardPattern;
  currentActivePattern = patternWithID(selected);
  if (!currentActivePattern) currentActivePattern = patternWithID(kStandardPattern);
  lootDropPatternsToAward = stateList.nextStringList();
}

void CraftingController::saveState() const {
  GameStateList stateList(kStateKey);
  stateList.reset();
  // With nothing selected the standard id is written, so the stored list keeps its first entry and
  // the queue stays second.
  stateList.pushState(currentActivePattern ? currentActivePattern->itemID : std::string(kStandardPattern));
  stateList.pushListState(lootDropPatternsToAward);
  stateList.save(false);
}

std::vector<std::string> CraftingController::craftingArtNames() const {
  std::vector<std::string> names;
  for (const auto& pattern : patternMap) {
    // Each pattern asks for five graphics and each ingredient for one. With 3 patterns and 4
    // ingredients that makes 19 names. Names without art are dropped by the shipped source.
    for (const char* suffix : {"", "_crate", "_prep", "_thrown", "_hit"}) names.push_back(pattern->svgID + suffix);
  }
  for (const auto& ingredient : ingredientMap) names.push_back(ingredient->svgID);
  return names;
}

void CraftingController::loadCraftingArt() {
  // Without a source the art list stays empty and lookups in it find nothing. A second call would
  // append the same graphics again.
  if (craftingSvgsProxy) craftingSVGs.append(craftingSvgsProxy(craftingArtNames()));
}

// --- Lookups.

CraftingController::PatternRef CraftingController::patternWithID(std::optional<std::string_view> id) const {
  return lookupPattern(patternMap, id);
}

CraftingController::IngredientRef CraftingController::ingredientWithID(std::optional<std::string_view> id) const {
  return id ? ingredientMap.itemWithKey(AsciiCase::toLower(*id)) : nullptr;
}

std::vector<std::string> CraftingController::allPatternIDs() const {
  std::vector<std::string> ids;
  for (const auto& pattern : patternMap) ids.push_back(pattern->itemID);
  return ids;
}

std::vector<std::string> CraftingController::allIngredientIDs() const {
  std::vector<std::string> ids;
  for (const auto& ingredient : ingredientMap) ids.push_back(ingredient->itemID);
  return ids;
}

// Covers every rarity, including patterns sold for money, which makes it wider than the droppable
// list. The default pattern is left out.
std::vector<std::string> CraftingController::allLockedPatternIDs() const {
  std::vector<std::string> ids;
  for (const auto& pattern : patternMap) {
    if (!pattern->isDefault() && !pattern->isUnlocked()) ids.push_back(pattern->itemID);
  }
  return ids;
}

std::vector<std::string> CraftingController::allPatternsAvailableToDrop() const {
  std::vector<std::string> ids;
  for (const auto& pattern : patternMap) {
    const int rarity = static_cast<int>(pattern->rarity);
    // Compares rarities as integers, so the range depends on the order in which CraftingRarity
    // declares its values.
    if (!pattern->isUnlocked() && rarity >= static_cast<int>(CraftingRarity::common) &&
        rarity <= static_cast<int>(CraftingRarity::legendary))
      ids.push_back(pattern->itemID);
  }
  return ids;
}

bool CraftingController::patternIsAvailableToUnlock() const { return !allLockedPatternIDs().empty(); }

std::vector<CraftingController::PatternRef> CraftingController::allCraftingPatternsSortedForDisplay() const {
  std::vector<PatternRef> patterns;
  for (const auto& pattern : patternMap) {
    // A purchasable pattern stays hidden until it has been crafted, that is, until the player owns
    // it.
    if (pattern->rarity == CraftingRarity::iapUnlock && !pattern->isCrafted()) continue;
    patterns.push_back(pattern);
  }
  // The stable sort keeps patterns that compare equal in the order of the map, so the display does
  // not shuffle between calls.
  std::stable_sort(patterns.begin(), patterns.end(), CraftingPatternComparer());
  return patterns;
}

bool CraftingController::isGenericPatternUnlock(std::string_view id) { return AsciiCase::equal(id, patternUnlockID); }

bool CraftingController::isPattern(std::string_view id) const {
  return isGenericPatternUnlock(id) || patternWithID(id) != nullptr;
}

bool CraftingController::isIngredient(std::string_view id) const { return ingredientWithID(id) != nullptr; }

bool CraftingController::isPatternRewardToFullyCraft(std::string_view reward) const {
  // The prefix is matched without regard to case and its length is the 8 skipped below.
  // "Crafted:fire" leaves "fire" and can pass, while "crafted:fire:2" fails because of its second
  // colon.
  if (!AsciiCase::toLower(reward).starts_with("crafted:")) return false;
  const std::string_view pattern = reward.substr(8);
  return pattern.find(':') == std::string_view::npos && isPattern(pattern);
}

bool CraftingController::patternIsUnlocked(std::string_view id) const {
  const PatternRef pattern = patternWithID(id);
  return pattern && pattern->isUnlocked();
}

bool CraftingController::patternIsCrafted(std::string_view id) const {
  const PatternRef pattern = patternWithID(id);
  return pattern && pattern->isCrafted();
}

// Leaves out the default pattern and the purchasable ones, so the count reflects patterns gained
// through play.
int CraftingController::unlockedPatternCount() const {
  int count = 0;
  for (const auto& pattern : patternMap) {
    if (!pattern->isDefault() && pattern->rarity != CraftingRarity::iapUnlock && pattern->isUnlocked()) ++count;
  }
  return count;
}

// Applies the same filter as unlockedPatternCount and adds the crafted test, so this count cannot
// exceed that one.
int CraftingController::craftedPatternCount() const {
  int count = 0;
  for (const auto& pattern : patternMap) {
    if (!pattern->isDefault() && pattern->rarity != CraftingRarity::iapUnlock && pattern->isUnlocked() &&
        pattern->isCrafted())
      ++count;
  }
  return count;
}

// Stops at the first ingredient that is short: with 3 needed, holding 2 fails and holding 3
// passes. An ingredient id that is not defined also fails, with an error logged, and a pattern
// that lists no ingredients passes.
bool CraftingController::hasIngredientsFor(CraftingPattern& pattern) {
  const CraftingController* crafting = sharedInstance();
  for (const auto& [id, needed] : pattern.ingredients()) {
    const IngredientRef held = crafting ? crafting->ingredientWithID(id) : nullptr;
    if (!held) {
      KDebug::LogError(std::string(kLog) + "Tried to craft pattern with an invalid ingredientID " + pattern.itemID +
                       " " + id);
      return false;
    }
    if (held->count() < needed) return false;
  }
  return true;
}

bool CraftingController::areAnyPatternsAvailableForCrafting() const {
  if (!canShowCrafting()) return false;
  for (const auto& pattern : patternMap) {
    if (!pattern->isDefault() && pattern->isUnlocked() && !pattern->isCrafted() && hasIngredientsFor(*pattern))
      return true;
  }
  return false;
}

bool CraftingController::canShowCrafting() {
  return EnvironmentController::instance().boolForKey("show crafting in release", false);
}

bool CraftingController::areCraftingItemsAvailable() {
  if (!canShowCrafting()) return false;
  LevelController* levels = LevelController::instance();
  // Without a level controller the highest level counts as 0. The comparison includes the
  // threshold: set to 10, level 9 is too low and level 10 is enough.
  const int highest = levels ? levels->highestLevelUnlocked(std::string_view("main")) : 0;
  return highest >= EnvironmentController::instance().intForKey("drop ingredients after level", 0);
}

bool CraftingController::canShowCraftingIAPs() {
  // The two locks are opened by awardIngredient and awardPatternByName, so offers appear only
  // after the player has received at least one item of each sort.
  return areCraftingItemsAvailable() && GameStateController::itemIsUnlocked(GameStateLocks::firstIngredient) &&
         GameStateController::itemIsUnlocked(GameStateLocks::firstPattern);
}

std::string CraftingController::patternUnlockForMapKey(std::string_view key) const {
  const auto found = mapNarrativePatternUnlocks.find(std::string(key));
  return found == mapNarrativePatternUnlocks.end() ? std::string() : found->second;
}

std::string CraftingController::patternUnlockForLevel(const LevelMeta* level) const {
  if (level == nullptr) {
    KDebug::LogError(std::string(kLog) + "Tried to get a pattern unlock for a non-existent level");
    return {};
  }
  // The unlock table is keyed by level number alone, so without this test level 5 of another map
  // would match the entry for level 5 of the main one.
  if (!isMainMap(level->mapId)) return {};
  const auto found = mapLevelPatternUnlocks.find(std::to_string(level->levelNumber));
  return found == mapLevelPatternUnlocks.end() ? std::string() : found->second;
}

void CraftingController::showPatternUnlock() { CraftingPatternUnlockPanel::showPatternUnlockPanel("none"); }

std::string CraftingController::firstPattern() {
  return EnvironmentController::instance().stringForKey("first pattern");
}

std::string CraftingController::firstIngredient() {
  return EnvironmentController::instance().stringForKey("first ingredient");
}

// Writes the first three characters of each ingredient id with its count, all separated by commas.
// A "feather" held 4 times and a "paint" held twice give "fea,4,pai,2". Ingredients with a count
// of zero are listed as well.
std::string CraftingController::inventorySummaryAbbreviated() {
  const CraftingController* crafting = sharedInstance();
  if (crafting == nullptr) return {};
  std::string summary;
  for (const auto& ingredient : crafting->ingredientMap) {
    if (!summary.empty()) summary += ",";
    summary += ingredient->itemID.substr(0, 3) + "," + std::to_string(ingredient->count());
  }
  return summary;
}

// --- The selected pattern.

bool CraftingController::isPatternSelected(const CraftingPattern* pattern) const {
  return pattern && currentActivePattern && AsciiCase::equal(pattern->itemID, currentActivePattern->itemID);
}

Sprite CraftingController::currentWumbleSVG() const {
  return currentActivePattern ? currentActivePattern->svg() : Sprite{};
}
Sprite CraftingController::currentWumbleSVGCrate() const {
  return currentActivePattern ? currentActivePattern->svgCrate() : Sprite{};
}
Sprite CraftingController::currentWumblePreparedSVG() const {
  return currentActivePattern ? currentActivePattern->svgPreparing() : Sprite{};
}
Sprite CraftingController::currentWumbleThrownSVG() const {
  return currentActivePattern ? currentActivePattern->svgThrown() : Sprite{};
}
Sprite CraftingController::currentWumbleHitSVG() const {
  return currentActivePattern ? currentActivePattern->svgHit() : Sprite{};
}
std::string CraftingController::currentWumbleSoundType() const {
  return currentActivePattern ? currentActivePattern->soundTypeKey : std::string("standard");
}

// --- Changes.

void CraftingController::selectPattern(const PatternRef& pattern) {
  // A null pattern leaves the selection as it was, but the notification and the save below still
  // happen. Whether the pattern is unlocked or crafted is not tested here.
  if (pattern) {
    currentActivePattern = pattern;
    GameSparksController::UpdateEquippedWumbleBall(pattern->itemID, nullptr);
  } else {
    KDebug::LogError(
        std::string(kLog) +
        "Attempted to select a null crafting pattern! This shouldn't happen so keeping current pattern as " +
        (currentActivePattern ? currentActivePattern->itemID : std::string("none")));
  }
  NotificationServer::instance().postNotification(kWumbleBallSelected);
  saveState();
}

void CraftingController::awardIngredient(std::string_view id, int count) {
  const IngredientRef ingredient = ingredientWithID(id);
  if (!ingredient) {
    KDebug::LogError(std::string(kLog) + "Tried to award an invalid ingredient " + std::string(id));
    return;
  }
  // The first ingredient ever awarded opens this lock, which canShowCraftingIAPs later depends on.
  if (GameStateController::itemIsLocked(GameStateLocks::firstIngredient))
    GameStateController::unlockItem(GameStateLocks::firstIngredient);
  NotificationServer::instance().postNotification(kIngredientAwarded, static_cast<std::int32_t>(count));
  ingredient->increment(count);
}

// Takes the amount without checking that enough is held. tryCraftPattern calls hasIngredientsFor
// before it gets here, and a new caller needs a similar check.
void CraftingController::useIngredient(std::string_view id, int amount) {
  const IngredientRef ingredient = ingredientWithID(id);
  if (!ingredient) {
    KDebug::LogError(std::string(kLog) + "Tried to use an invalid ingredient " + std::string(id));
    return;
  }
  ingredient->increment(-amount);
}

void CraftingController::revokePattern(std::string_view id) {
  const PatternRef pattern = patternWithID(id);
  if (!pattern) {
    KDebug::LogError(std::string(kLog) + "Tried to revoke an invalid patternID " + std::string(id));
    return;
  }
  // The default pattern is never revoked, as it is what the selection falls back to.
  if (!pattern->isDefault()) pattern->revoke();
}

// Queues the pattern for a later awardDroppedPattern and does not unlock it yet. Ids are compared
// without case, so "Fire" followed by "fire" leaves one entry. The id is not checked against the
// defined patterns until it is awarded.
void CraftingController::namedPatternDidDrop(std::string_view id) {
  const auto queued = std::find_if(lootDropPatternsToAward.begin(), lootDropPatternsToAward.end(),
                                   [id](const std::string& entry) { return AsciiCase::equal(entry, id); });
  if (queued == lootDropPatternsToAward.end()) lootDropPatternsToAward.emplace_back(id);
  saveState();
}

CraftingController::PatternRef CraftingController::awardDroppedPattern() {
  if (lootDropPatternsToAward.empty()) {
    KDebug::LogError(std::string(kLog) + "Tried to award a pattern when none were there to be awarded");
    return nullptr;
  }
  // Has to be a copy, since the erase on the next line destroys the element that front() refers
  // to.
  const std::string id = lootDropPatternsToAward.front();
  lootDropPatternsToAward.erase(lootDropPatternsToAward.begin());
  // The shortened queue is saved before the award, so the same drop is not handed out twice. An id
  // that no longer matches a pattern leaves the queue as well, and the caller gets null.
  saveState();
  return awardPatternByName(id);
}

// Unlocks the pattern without crafting it, so the player still has to spend the ingredients. An
// unknown id changes nothing and returns null.
CraftingController::PatternRef CraftingController::awardPatternByName(std::string_view id) {
  const PatternRef pattern = patternWithID(id);
  if (!pattern) {
    KDebug::LogError(std::string(kLog) + "Tried to award an invalid patternID " + std::string(id));
    return nullptr;
  }
  if (GameStateController::itemIsLocked(GameStateLocks::firstPattern))
    GameStateController::unlockItem(GameStateLocks::firstPattern);
  pattern->unlock();
  return pattern;
}

bool CraftingController::tryCraftPattern(CraftingPattern& pattern) {
  // All conditions are tested before anything is spent, so a false result leaves the counts
  // untouched. The crafted test also prevents paying twice for one pattern.
  if (pattern.isDefault() || pattern.isCrafted() || !hasIngredientsFor(pattern)) return false;
  for (const auto& [id, needed] : pattern.ingredients()) useIngredient(id, needed);
  pattern.craft();
  logNonCriticalEvent(WumbleAnalyticsController::Event::CRAFTING_PATTERN_CREATE, pattern.itemID);
  return true;
}

// Crafts without needing or spending ingredients, and reports a different event from
// tryCraftPattern. A pattern already crafted is skipped, so the event is not sent again.
void CraftingController::tryCraftPatternFully(CraftingPattern& pattern) {
  if (pattern.isDefault() || pattern.isCrafted()) return;
  pattern.craft();
  logNonCriticalEvent(WumbleAnalyticsController::Event::CRAFTING_PATTERN_CREATE_FULLY, pattern.itemID);
}

void CraftingController::tryCraftPatternFully(std::string_view id) {
  if (const PatternRef pattern = patternWithID(id)) tryCraftPatternFully(*pattern);
}

void CraftingController::tryCraftIAPPattern(CraftingPattern& pattern) {
  // Only the purchasable rarity is accepted. Other patterns are logged and left as they are, so
  // this path cannot hand them out free of their ingredients.
  if (pattern.rarity == CraftingRarity::iapUnlock) {
    tryCraftPatternFully(pattern);
    return;
  }
  KDebug::LogError(std::string(kLog) +
                   "tried crafting as IAP a pattern that is not correct rarity type. thePattern: [" + pattern.itemID +
                   "] rarity: [" + std::string(craftingRarityName(pattern.rarity)) + "]");
}

// Goes through the whole purchase history each time, so patterns bought earlier are given again if
// the local state has lost them. Rewards are tokens separated by spaces. In "coins:50
// pattern:fire:1 crafted:ice", the first names no pattern and is skipped, the second unlocks
// "fire", and the third crafts "ice".
void CraftingController::checkWumbleBallIaps() {
  const EconomyController* economy = EconomyController::instance();
  if (economy == nullptr) return;
  for (const std::string& purchased : economy->getPurchaseHistory()) {
    const EconomyItem* item = economy->economyItemWithID(purchased, true);
    if (item == nullptr || item->nonCoinRewards.empty() || !item->containsCraftingItems) continue;
    std::string_view rewards = item->nonCoinRewards;
    while (!rewards.empty()) {
      const std::size_t space = rewards.find(' ');
      const std::string_view token = rewards.substr(0, space);
      // The rest of the string shrinks with every pass, which ends the loop. A doubled space
      // yields an empty token, and that is skipped for having no colon.
      rewards = space == std::string_view::npos ? std::string_view() : rewards.substr(space + 1);
      const std::size_t colon = token.find(':');
      if (colon == std::string_view::npos) continue;
      const std::string_view kind = token.substr(0, colon);
      std::string_view id = token.substr(colon + 1);
      // Cuts off anything after a second colon, such as a count. Without one, find returns npos
      // and the id stays whole.
      id = id.substr(0, id.find(':'));
      const PatternRef pattern = patternWithID(id);
      if (!pattern || pattern->isDefault()) continue;
      // The kind is matched with exact case, unlike the id.
      if (kind == "pattern") pattern->unlock();
      if (kind == "crafted") pattern->craft();
    }
  }
  saveState();
}

void CraftingController::clearState() {
  for (const auto& pattern : patternMap) {
    // The stored key goes first, so that loadState below does not bring the old progress back.
    GameStateController::removePlayerKey(pattern->itemID);
    pattern->unlocked = pattern->crafted = false;
    pattern->loadState();
  }
  for (const auto& ingredient : ingredientMap) {
    GameStateController::removePlayerKey(ingredient->itemID);
    ingredient->loadState();
  }
  GameStateController::removePlayerKey(kStateKey);
  // Set directly, because loadState runs only once per controller and would return without doing
  // anything. Nothing is saved here, so the removed key stays absent until the next saveState.
  currentActivePattern = patternWithID(kStandardPattern);
  lootDropPatternsToAward.clear();
}

}  // namespace carom
