/*
 * Keeps two offers and their timers in one saved state. For the rotating offer, itemToShow returns
 * the current item while its period lasts and otherwise goes through pickNewItem; processItem then
 * puts the resolved rewards on the item. The ball-pattern offer is started by
 * tryActivateSpecialWumbleBallOffer and ended by isShowingSpecialWumbleBallOffer, the first time
 * that gets as far as the timer after it completes. bootstrap has to come before other use,
 * because each save writes the whole state back and would replace what was stored.
 */
#include "economy/offers/SpecialOfferController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "economy/catalogue/EconomyController.h"
#include "economy/catalogue/EconomyItem.h"
#include "economy/offers/OfferNeighbours.h"
#include "economy/rewards/AwardPanelController.h"
#include "engine/collections/ShuffleBag.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "engine/text/AsciiCase.h"
#include "engine/text/StringExtensions.h"
#include "foundation/clock/TimeController.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "foundation/state/GameStateList.h"
#include "levels/catalogue/LevelController.h"
#include "platform/device/Preferences.h"
#include "playfield/director/services/MapAndEvents.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "services/segments/SegmentController.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

constexpr const char* kLog = "[SpecialOfferController] ";
constexpr const char* kCalloutKey = "wumbleOfferCalloutNeedsToBeShown";
constexpr const char* kPatternLastChanceKey = "wumbleOfferLastChanceNeedsToBeShown";

EnvironmentController& environment() { return EnvironmentController::instance(); }

// Read only in loadState, so a changed setting takes effect at the next load and not in the middle
// of a period.
float offerSeconds() {
  return environment().floatForKey("special offer duration seconds", SpecialOfferController::kDefaultOfferSeconds);
}

float wumbleOfferSeconds() {
  return environment().floatForKey("wumble ball iap offer duration seconds",
                                   SpecialOfferController::kDefaultWumbleOfferSeconds);
}

bool isBuyer() { return SegmentController::isPlayerInSegment(PlayerSegment::buyer); }

int highestLevelUnlocked() {
  LevelController* levels = LevelController::instance();
  return levels ? levels->highestLevelUnlocked() : 0;
}

bool billerIsReady() {
  const EconomyController* economy = EconomyController::instance();
  return economy != nullptr && economy->billerIsReady();
}

const EconomyItem* catalogueItem(std::string_view itemID) {
  const EconomyController* economy = EconomyController::instance();
  return economy != nullptr && !itemID.empty() ? economy->economyItemWithID(itemID) : nullptr;
}

// A player outside the buyer segment must have reached "special offer after level".
bool passesLevelTest() {
  return isBuyer() || highestLevelUnlocked() >= environment().intForKey("special offer after level", 0);
}

// Rolls anew on each call, so two calls in a row can differ. A setting of 0.25 passes about one
// time in four.
bool passesChance() {
  return KuldraRandom::value() <= environment().floatForKey("special offer panel chance to show", 1.0f);
}

bool contains(const std::vector<std::string>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// The timer exists from construction on, because saveState, itemToShow and offerTimer() use it
// without a null test.
SpecialOfferController::SpecialOfferController() : offerTimer_(std::make_unique<KTimer>(kDefaultOfferSeconds)) {}

SpecialOfferController::~SpecialOfferController() = default;

void SpecialOfferController::bootstrap() {
  if (hasBooted_) return;
  // Loading comes before registering: a pause saves the state, and one arriving earlier would
  // write the defaults over the stored values.
  loadState();
  ApplicationPauseController::registerForPauses(this);
  awayConnection_ = TimeController::awayLongerThanSpecialOffer().connect([this] { resetOfferPurchaseFlag(); });
  hasBooted_ = true;
}

// Undoes only what bootstrap did. The connection's callback holds this object, so it must not
// outlive it.
void SpecialOfferController::onDestroy() {
  if (hasBooted_) ApplicationPauseController::deregisterForPauses(this);
  if (awayConnection_) TimeController::awayLongerThanSpecialOffer().disconnect(*awayConnection_);
  awayConnection_.reset();
}

// The values are read by position, in exactly the order saveState pushes them. A field added,
// removed or moved in one must be changed in the other.
void SpecialOfferController::loadState() {
  GameStateList state(kStateKey);
  previousOffers_ = state.nextStringList();
  const float elapsed = state.nextFloat(0.0f);
  starterPackShows_ = state.nextInt(0);
  needsNewItem_ = state.nextBool(true);
  const std::string awards = state.nextString("");
  specialOfferAwards_ = awards.empty() ? std::nullopt : std::optional<std::string>(awards);
  lastViewedDayInt_ = state.nextInt(0);
  const float wumbleElapsed = state.nextFloat(0.0f);
  specialOffersFinished_ = state.nextStringList();

  // The stored time counts towards the new timer: with the default 14400 seconds, 3600 stored
  // leaves three hours. The old timer object is destroyed, so pointers from specialOfferTimer()
  // must not be kept across a load.
  offerTimer_ = std::make_unique<KTimer>(offerSeconds(), std::max(0.0f, elapsed));
  TimeController::startTimer(offerTimer_.get());
  specialWumbleOfferTimer_.reset();
  // A stored 0 stands for an offer without a timer, the value saveState writes when there is none.
  if (wumbleElapsed > 0.0f) startWumbleTimer(wumbleElapsed);
}

void SpecialOfferController::startWumbleTimer(float elapsedSeconds) {
  const float duration = wumbleOfferSeconds();
  specialWumbleOfferTimer_ = std::make_unique<KTimer>(duration, elapsedSeconds);
  // A finished offer's timer stands still.
  if (elapsedSeconds < duration) TimeController::startTimer(specialWumbleOfferTimer_.get());
}

void SpecialOfferController::saveState() {
  GameStateList state(kStateKey);
  state.reset();
  state.pushListState(previousOffers_);
  state.pushState(offerTimer_->elapsed);
  state.pushState(starterPackShows_);
  state.pushState(needsNewItem_);
  state.pushState(specialOfferAwards_.value_or(""));
  state.pushState(lastViewedDayInt_);
  // The total elapsed time is stored because startWumbleTimer compares it with the duration to
  // tell a finished offer from a running one.
  state.pushState(specialWumbleOfferTimer_ ? specialWumbleOfferTimer_->cumulativeElapsed() : 0.0f);
  state.pushListState(specialOffersFinished_);
  state.save(false);
}

// The stored state is removed first so that loadState finds nothing and falls back to its
// defaults. The two flags for this session are not touched.
void SpecialOfferController::clearState() {
  GameStateList(kStateKey).removeFromState();
  specialWumbleOfferTimer_.reset();
  specialOffersFinished_.clear();
  loadState();
}

// The current item stays only if nothing is forced, an earlier offer exists, no new item is due
// and the period has not completed. If its id is no longer in the catalogue, a new pick follows.
const EconomyItem* SpecialOfferController::itemToShow(std::optional<std::string> forceItemID) {
  if (!forceItemID && !previousOffers_.empty() && !needsNewItem_ && offerTimer_->timerDidCompleteCycles == 0) {
    if (const EconomyItem* current = currentActiveOffer()) return current;
  }
  return pickNewItem(std::move(forceItemID));
}

const EconomyItem* SpecialOfferController::currentActiveOffer() {
  if (previousOffers_.empty()) return nullptr;
  return processItem(catalogueItem(previousOffers_.back()));
}

// Dropping the stored awards makes processItem resolve the random rewards again for the next item.
void SpecialOfferController::resetRotation() {
  needsNewItem_ = false;
  offerTimer_->reset();
  offerTimer_->clearCompletedCycles();
  specialOfferAwards_.reset();
}

const EconomyItem* SpecialOfferController::pickNewItem(std::optional<std::string> forceItemID) {
  const EconomyController* economy = EconomyController::instance();
  // With kPickRestarts at 3 this makes up to four attempts, 0 to 3. An attempt that finds nothing
  // clears previousOffers_, so the next one can choose among all eligible items again.
  for (int attempt = 0; attempt <= kPickRestarts; ++attempt) {
    resetRotation();
    if (forceItemID) {
      const EconomyItem* forced = catalogueItem(*forceItemID);
      saveState();
      return processItem(forced);
    }
    // With a count of 2, a player outside the buyer segment gets the starter pack on the first two
    // picks, as long as it may be shown; the default 0 skips it. Its id can therefore stand in
    // previousOffers_ more than once.
    if (!isBuyer() && starterPackShows_ < environment().intForKey("special offer show starter pack count", 0)) {
      const EconomyItem* starter = catalogueItem(environment().stringForKey("current starter pack"));
      if (starter != nullptr && starter->shouldBeShown()) {
        previousOffers_.push_back(starter->itemID);
        ++starterPackShows_;
        saveState();
        return processItem(starter);
      }
    }
    std::vector<std::string> fresh;
    if (economy != nullptr) {
      for (const EconomyItem& item : economy->allEconomyItems()) {
        if (item.availableInSpecials && item.shouldBeShown() && !contains(previousOffers_, item.itemID))
          fresh.push_back(item.itemID);
      }
    }
    if (!fresh.empty()) {
      // The bag is built from the fresh ids alone, so the draw cannot repeat an item of this pass.
      ShuffleBag<std::string> bag(fresh);
      previousOffers_.push_back(bag.Next());
      saveState();
      return processItem(catalogueItem(previousOffers_.back()));
    }
    // Every eligible item has had its turn in this pass: the next pass begins.
    previousOffers_.clear();
    saveState();
  }
  KDebug::Log(std::string(kLog) + "no item is eligible for a special offer");
  return nullptr;
}

// Resolves random rewards once and stores them as one space-separated string, so the offer keeps
// its contents on later calls and after a restart. An empty result counts as unresolved and is
// worked out again next time.
const EconomyItem* SpecialOfferController::processItem(const EconomyItem* item) {
  EconomyController* economy = EconomyController::instance();
  if (item == nullptr || economy == nullptr) return item;
  if (!specialOfferAwards_ || specialOfferAwards_->empty()) {
    OfferNeighbours& crafting = OfferNeighbours::current();
    crafting.beginIngredientLootBag();
    // Any earlier expansion is blanked before the item's rewards are read for resolving.
    economy->setExpandedNonCoinRewards(item->itemID, "");
    const std::vector<std::string> resolved = AwardPanelController::expandRandomDropItemsInList(item->rewards(false));
    std::string joined;
    for (const std::string& reward : resolved) joined += (joined.empty() ? "" : " ") + reward;
    specialOfferAwards_ = joined;
    crafting.endIngredientLootBag();
    saveState();
  }
  // Done on every call, since stored awards loaded by loadState have to be put on the catalogue
  // item too.
  economy->setExpandedNonCoinRewards(item->itemID, *specialOfferAwards_);
  return item;
}

KTimer* SpecialOfferController::specialOfferTimer() {
  SpecialOfferController* offers = instance();
  return offers ? offers->offerTimer_.get() : nullptr;
}

bool SpecialOfferController::areSpecialOffersEnabled() {
  return environment().boolForKey("enable special offers in release", false);
}

// In "perDay" mode a view today makes the two day numbers equal, and the answer stays false until
// the day number rises. Any other setting value means once per session.
bool SpecialOfferController::canSpecialOfferPanelBeShown() {
  const SpecialOfferController* offers = instance();
  if (offers == nullptr) return false;
  if (AsciiCase::equal(environment().stringForKey("special offer panel type", "perSession"), "perDay")) {
    const int today = TimeController::GetTodayInt();
    KDebug::Log(fmt::format("[OFFER] todayInt {0} lastViewedDayInt {1}", today, offers->lastViewedDayInt_));
    return offers->lastViewedDayInt_ < today;
  }
  return !offers->wasViewedThisSession_;
}

bool SpecialOfferController::shouldShowOfferPanel() {
  const SpecialOfferController* offers = instance();
  if (offers == nullptr || offers->hasPurchaseSpecialOfferThisSession_ || !EconomyController::canShowStore() ||
      !areSpecialOffersEnabled()) {
    return false;
  }
  if (MapAndEvents::current().currentEventType() == MapAndEvents::EventType::threeStage) return false;
  if (!passesChance() || !passesLevelTest() || !canSpecialOfferPanelBeShown()) return false;
  // Tested last, so the event is logged only when the missing biller alone keeps the panel from
  // showing.
  if (!billerIsReady()) {
    if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
      analytics->logNonCriticalEvent(kNoBillerEvent);
    return false;
  }
  return true;
}

bool SpecialOfferController::shouldShowOfferCallout() {
  const SpecialOfferController* offers = instance();
  if (offers == nullptr || offers->hasPurchaseSpecialOfferThisSession_ || !EconomyController::canShowStore() ||
      !areSpecialOffersEnabled()) {
    return false;
  }
  // Stricter than the panel, which gives way only to a three-stage event: here any event hides the
  // button. In return, earlier views do not count against it.
  if (MapAndEvents::current().currentEventType() != MapAndEvents::EventType::none || !billerIsReady()) return false;
  return passesLevelTest() && passesChance();
}

void SpecialOfferController::markViewed() {
  lastViewedDayInt_ = TimeController::GetTodayInt();
  saveState();
  wasViewedThisSession_ = true;
}

void SpecialOfferController::specialOfferWasViewed() {
  if (SpecialOfferController* offers = instance()) offers->markViewed();
}

// Blocks both popup and button until resetOfferPurchaseFlag runs or the app restarts.
// needsNewItem_ is saved, so the next itemToShow picks another item even after a restart.
void SpecialOfferController::specialOfferWasPurchased() {
  markViewed();
  hasPurchaseSpecialOfferThisSession_ = true;
  needsNewItem_ = true;
  saveState();
}

void SpecialOfferController::resetOfferPurchaseFlag() { hasPurchaseSpecialOfferThisSession_ = false; }

void SpecialOfferController::prepareForPause() {
  // Completed cycles are not part of the saved state, so the end of a period is kept as
  // needsNewItem_ instead.
  if (offerTimer_->timerDidCompleteCycles > 0) needsNewItem_ = true;
  saveState();
}

bool SpecialOfferController::hasReachedWumbleBallOfferLevel() const {
  LevelController* levels = LevelController::instance();
  return levels != nullptr &&
         levels->highestLevelCompleted() >=
             environment().intForKey("wumble ball iap offer level threshold", kDefaultWumbleOfferLevel);
}

void SpecialOfferController::tryActivateSpecialWumbleBallOffer() {
  // A finished timer is kept as well, so its mere existence stops the offer from starting a second
  // time.
  if (!hasReachedWumbleBallOfferLevel() || specialWumbleOfferTimer_) return;
  startWumbleTimer(0.0f);
  Preferences::device().setInt(kCalloutKey, 1);
  saveState();
}

bool SpecialOfferController::isWumbleSpecialOfferAvailableForPurchase() const {
  const EconomyItem* item = catalogueItem(environment().stringForKey("early wumble ball iap offer"));
  return item != nullptr && item->isWumbleSpecialOfferPattern && !item->hasReachedMaxPurchaseCount();
}

bool SpecialOfferController::isSpecialWumbleOfferTimerComplete() const {
  return specialWumbleOfferTimer_ != nullptr && specialWumbleOfferTimer_->timerDidCompleteCycles > 0;
}

bool SpecialOfferController::isSpecialWumbleOfferTimerRunning() const {
  // Without a timer the offer is neither running nor complete, so this is not simply the opposite
  // of the method above.
  return specialWumbleOfferTimer_ != nullptr && !isSpecialWumbleOfferTimerComplete();
}

// Asking can change state: once the timer has completed, this stops it and marks the offer
// finished. During a map event or with purchases disabled it returns earlier, and the marking
// waits for a later call.
bool SpecialOfferController::isShowingSpecialWumbleBallOffer() {
  if (MapAndEvents::current().currentEventType() != MapAndEvents::EventType::none ||
      !EconomyController::areIAPsEnabled()) {
    return false;
  }
  if (!hasReachedWumbleBallOfferLevel() || specialWumbleOfferTimer_ == nullptr) return false;
  // Also decides on the last chance below: an offer bought up to its limit ends without one.
  const bool available = isWumbleSpecialOfferAvailableForPurchase();
  if (isSpecialWumbleOfferTimerComplete()) {
    if (specialWumbleOfferTimer_->timerIsActive) TimeController::endTimer(specialWumbleOfferTimer_.get());
    markSpecialOfferCompleted(available);
    return false;
  }
  return available;
}

void SpecialOfferController::markSpecialOfferCompleted(bool showLastChanceCallout) {
  const std::string id = environment().stringForKey("early wumble ball iap offer");
  // Returning here for a known id keeps later calls from setting the last-chance key again after
  // showPatternLastChance has deleted it.
  if (contains(specialOffersFinished_, id)) return;
  specialOffersFinished_.push_back(id);
  if (showLastChanceCallout) Preferences::device().setInt(kPatternLastChanceKey, 1);
  saveState();
}

int SpecialOfferController::getSpecialWumbleOfferDuration() const {
  return static_cast<int>(specialWumbleOfferTimer_ ? specialWumbleOfferTimer_->duration : wumbleOfferSeconds());
}

// Empty unless the timer is running. A first showing gives the whole duration rounded to hours,
// not the time left: 21600 seconds become 6, and 20000 seconds, about 5.56 hours, also become 6.
std::string SpecialOfferController::getTimeLeftForSpecialWumbleOffer(bool isFirstTimeShow) const {
  if (!isSpecialWumbleOfferTimerRunning()) return {};
  if (isFirstTimeShow) {
    std::string text = LocalizedTextLookup::stringForKey("timer_format_just_hours");
    const int hours = static_cast<int>(std::lround(specialWumbleOfferTimer_->duration / 3600.0f));
    StringExtensions::ReplaceAll(text, "<1>", std::to_string(hours));
    return text;
  }
  return TimeController::getTimeUntilTimerEndsString(*specialWumbleOfferTimer_);
}

}  // namespace carom
