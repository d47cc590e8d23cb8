/*
 * Keeps the catalogue of purchasable items, takes purchases through a biller and records what was
 * bought. Console commands fill the catalogue and the offer schedule after bootstrap; startBiller
 * then opens the store, whose answer sets billerIsReady_. A purchase parks the caller's two
 * actions in buyItemSuccess_ and buyItemFail_ until the store answers, and a good answer goes
 * through recordPurchase, which counts, grants and saves in that order. Purchases that come
 * without a waiting caller take the same recording path through purchaseWasGoodFallback. Item ids
 * are lowered before lookup, so the catalogue and the counts are keyed by lower-case ids.
 */
#include "economy/catalogue/EconomyController.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <utility>

#include "economy/catalogue/PurchaseFollowUps.h"
#include "economy/rewards/ChestReveal.h"
#include "economy/store/IAPWrapper.h"
#include "economy/store/PurchaseErrorPanel.h"
#include "economy/store/StoreIAPWrapper.h"
#include "economy/store/TestbotIAPWrapper.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "foundation/startup/GameFlowController.h"
#include "platform/app/Application.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "services/analytics/AnalyticsReadings.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/dialogs/PleaseWaitPanel.h"

namespace carom {
namespace {

constexpr const char* kLog = "[EconomyController] ";
constexpr std::chrono::minutes kForcedOfferGrace{4};

// Kept outside the controller, so the static price and store queries reach the biller without an
// instance, and it stays when a controller is destroyed.
std::unique_ptr<IAPWrapper>& billerSlot() {
  static std::unique_ptr<IAPWrapper> biller;
  return biller;
}

// Build-time flags only: configuration, local or remote, cannot switch these on.
bool buildFlag(std::string_view flag) { return BuildTimeConfig::build().argBoolForFlag(flag, false); }

}  // namespace

EconomyController::~EconomyController() = default;

void EconomyController::bootstrap() {
  // A second call must not register the commands again or load the counts over changes made since.
  if (hasBooted_) return;
  setBiller();
  registerCommands();
  // The counts are loaded before the durables notification and the catalogue slot, so whoever asks
  // about ownership from then on reads the saved state.
  counts_ = EconomyCounts::load();
  postDurablesUpdate();
  catalogueSlot_ = DurableItemCatalogue::install(*this);
  // The controller is looked up at each call rather than captured. An unknown item or a missing
  // controller gives -1, without the log line that economyItemWithID would write.
  AnalyticsReadings::shared().catalogueItemIntegerId = [](std::string_view itemID) {
    const EconomyController* economy = instance();
    const EconomyItem* item = economy ? economy->findQuietly(AsciiCase::toLower(itemID)) : nullptr;
    return item ? item->itemIDint : -1;
  };
  hasBooted_ = true;
}

void EconomyController::onDestroy() {
  // The slot and the analytics hook are shared with the rest of the program, so both are given
  // back when this controller goes.
  catalogueSlot_.reset();
  AnalyticsReadings::shared().catalogueItemIntegerId = nullptr;
}

// The flag replaces whatever biller is there. Without it a store biller is made only if the slot
// is empty, so one set earlier through the other overload is kept.
void EconomyController::setBiller() {
  if (buildFlag("-fakeIAP")) {
    setBiller(std::make_unique<TestbotIAPWrapper>());
  } else if (!billerSlot()) {
    setBiller(std::make_unique<StoreIAPWrapper>());
  }
}

void EconomyController::setBiller(std::unique_ptr<IAPWrapper> biller) { billerSlot() = std::move(biller); }

IAPWrapper* EconomyController::biller() { return billerSlot().get(); }

void EconomyController::registerCommands() {
  CommandDispatch& dispatch = CommandDispatch::dispatcher();
  // The dispatcher keeps these functions, so they hold a Ref; a command that arrives when the
  // controller is gone does nothing.
  const Ref<EconomyController> self(this);
  const auto bind = [self](auto action) {
    return [self, action](Command& line) {
      if (EconomyController* economy = self.get()) action(*economy, line);
    };
  };
  dispatch.registerFunction("defineConsumableItem", bind([](EconomyController& economy, Command& line) {
                              economy.defineItem(line, EconomyItem::kConsumable);
                            }));
  dispatch.registerFunction("defineDurableItem", bind([](EconomyController& economy, Command& line) {
                              economy.defineItem(line, EconomyItem::kNonConsumable);
                            }));
  dispatch.registerFunction("scheduleIAP",
                            bind([](EconomyController& economy, Command& line) { economy.scheduleOffer(line); }));
}

void EconomyController::defineItem(Command& line, const char* purchaseType) {
  if (!line[4]) {
    line.setError("A catalogue item needs its id, numeric id, coins and other rewards");
    return;
  }
  EconomyItem item(line, purchaseType);
  // Lookups elsewhere lower the id first, so the item's own id must already be in lower case here,
  // or the entry could not be found.
  const auto existing = catalogue_.find(item.itemID);
  if (existing != catalogue_.end()) {
    // A redefinition replaces the item in place: it keeps its position in the order, is not
    // counted again and is not defined at the store a second time. Listeners are told, since they
    // may show the old data.
    existing->second = std::move(item);
    NotificationServer::instance().postNotification(kItemMetaNotification, existing->second);
    return;
  }
  if (item.purchaseType == EconomyItem::kConsumable) {
    ++consumableDefinitions_;
  } else {
    ++durableDefinitions_;
  }
  // Price tier 0 means the item is not sold through the store, so the biller never hears of it;
  // inAppPurchase grants such items directly.
  if (item.priceTier != 0) {
    if (IAPWrapper* store = biller()) store->defineIAP(item.purchaseType, item.itemID);
  }
  // Each id listed here needs its catalogue entry below, because allEconomyItems and
  // catalogueItems fetch it with at, which throws on a missing key.
  definitionOrder_.push_back(item.itemID);
  const std::string key = item.itemID;
  catalogue_.emplace(key, std::move(item));
}

void EconomyController::scheduleOffer(Command& line) {
  ScheduledIAPOffer offer(line);
  // The item must be defined before its offer is scheduled; an offer that comes earlier is logged
  // and dropped, not kept for later.
  if (findQuietly(AsciiCase::toLower(offer.itemID)) == nullptr) {
    KDebug::LogError(std::string(kLog) + "attempted to schedule an iap offer with economy item id [" + offer.itemID +
                     "] that has nothing associated with it!");
    return;
  }
  // A later schedule of the item replaces the earlier one and moves to the end.
  std::erase_if(scheduledOffers_, [&](const ScheduledIAPOffer& o) { return AsciiCase::equal(o.itemID, offer.itemID); });
  scheduledOffers_.push_back(std::move(offer));
}

// Expects an id that is already lower-case and writes no log, for callers to whom a missing item
// is a normal answer. The pointer leads into the catalogue, so a redefinition changes the item
// behind it.
const EconomyItem* EconomyController::findQuietly(std::string_view loweredID) const {
  const auto found = catalogue_.find(std::string(loweredID));
  return found == catalogue_.end() ? nullptr : &found->second;
}

const EconomyItem* EconomyController::economyItemWithID(std::string_view itemID, bool idAlreadyToLowered) const {
  if (itemID.empty()) {
    KDebug::LogError(std::string(kLog) + "economyItemWithID() was called with an empty itemID");
    return nullptr;
  }
  // With the flag set the id is used as it is, so a caller passing "Pack" with true looks up
  // "Pack" and misses an entry stored as "pack".
  const std::string lowered = idAlreadyToLowered ? std::string(itemID) : AsciiCase::toLower(itemID);
  const EconomyItem* item = findQuietly(lowered);
  if (item == nullptr) KDebug::LogBlue(std::string(kLog) + "note: failed to find item with ID: " + lowered);
  return item;
}

bool EconomyController::itemIsDefined(std::string_view itemID) {
  return findQuietly(AsciiCase::toLower(itemID)) != nullptr;
}

// Returns copies, which later redefinitions leave alone; catalogueItems returns pointers to the
// live entries in the same order.
std::vector<EconomyItem> EconomyController::allEconomyItems() const {
  std::vector<EconomyItem> items;
  items.reserve(definitionOrder_.size());
  for (const std::string& id : definitionOrder_) items.push_back(catalogue_.at(id));
  return items;
}

std::vector<const EconomyItem*> EconomyController::catalogueItems() const {
  std::vector<const EconomyItem*> items;
  items.reserve(definitionOrder_.size());
  for (const std::string& id : definitionOrder_) items.push_back(&catalogue_.at(id));
  return items;
}

int EconomyController::economyItemPurchaseCount(std::string_view itemID, bool idAlreadyToLowered) const {
  return counts_.purchaseCount(idAlreadyToLowered ? std::string(itemID) : AsciiCase::toLower(itemID));
}

bool EconomyController::durableItemIsUnlocked(std::string_view itemID) const {
  const std::string lowered = AsciiCase::toLower(itemID);
  // One item is owned by everyone without a record. The id is lowered before the comparison, so
  // the constant has to be lower-case too.
  return lowered == kAlwaysOwnedItem || counts_.ownsDurable(lowered);
}

void EconomyController::unlockDurableItem(std::string_view itemID) {
  if (itemID.empty()) return;
  counts_.addDurable(AsciiCase::toLower(itemID));
  counts_.save(false);
  // Sent after the durable has been added, so a listener that asks at once finds it owned.
  postDurablesUpdate();
}

void EconomyController::setExpandedNonCoinRewards(std::string_view itemID, std::string rewards) {
  // An id that is not in the catalogue is passed over without a log line.
  const auto found = catalogue_.find(AsciiCase::toLower(itemID));
  if (found != catalogue_.end()) found->second.expandedNonCoinRewards = std::move(rewards);
}

void EconomyController::postDurablesUpdate() const {
  NotificationServer::instance().postNotification(kDurablesNotification);
}

bool EconomyController::areIAPsEnabled() {
  // Purchases are off unless the configuration turns them on: a missing key counts as false.
  const bool enabled = EnvironmentController::instance().boolForKey("enable iaps", false);
  if (!enabled) KDebug::LogRed(std::string(kLog) + "IAPs are disabled! This should not be the case in release!");
  return enabled;
}

// The editor shows the store whatever the configuration says. Elsewhere it takes enabled purchases
// and a biller that is more than the plain base.
bool EconomyController::canShowStore() {
  if (Application::isEditor()) return true;
  return areIAPsEnabled() && biller() != nullptr && !biller()->isPlainBase();
}

bool EconomyController::canMakePurchase() { return canShowStore() && biller()->canMakePurchase(); }

std::string EconomyController::priceStringForItem(std::string_view itemID) {
  if (biller() == nullptr) return "???";
  if (Application::isEditor()) {
    const EconomyController* economy = instance();
    const EconomyItem* item = economy ? economy->economyItemWithID(itemID) : nullptr;
    return item ? item->editorPrice : "$ER.OR";
  }
  return biller()->localizedPrice(std::string(itemID));
}

std::string EconomyController::editorPriceForItem(std::string_view itemID) {
  const EconomyController* economy = instance();
  const EconomyItem* item = economy ? economy->findQuietly(AsciiCase::toLower(itemID)) : nullptr;
  return item ? item->editorPrice : std::string();
}

// Reads a number from the editor price: "$4.99" becomes "4.99" and then 4.99. If no number can be
// read, or it is not above zero, the default price is returned, so the result is positive as long
// as that default is.
double EconomyController::getFakeLocalizedPrice(std::string_view itemID) {
  std::string price = editorPriceForItem(itemID);
  std::erase(price, '$');
  char* end = nullptr;
  const double value = std::strtod(price.c_str(), &end);
  return end != price.c_str() && value > 0.0 ? value : kDefaultFakePrice;
}

// Gives null when there is no controller, no pack is configured, the configured id is not in the
// catalogue, or the item says it should not be shown now.
const EconomyItem* EconomyController::getActiveStarterPack() {
  const EconomyController* economy = instance();
  if (economy == nullptr) return nullptr;
  const std::string id = EnvironmentController::instance().stringForKey("current starter pack");
  if (id.empty()) return nullptr;
  const EconomyItem* item = economy->economyItemWithID(id);
  return item != nullptr && item->shouldBeShown() ? item : nullptr;
}

std::vector<std::string> EconomyController::getPurchaseHistory() const {
  std::vector<std::string> history;
  if (IAPWrapper* store = biller()) {
    if (std::optional<std::vector<std::string>> own = store->getPurchaseHistory()) history = std::move(*own);
  }
  // Adds only ids not yet in the list. If the store reports a and b, the durables are b and c, and
  // the counts hold c and d, the result is a, b, c, d.
  const auto addOnce = [&history](const std::string& id) {
    if (std::find(history.begin(), history.end(), id) == history.end()) history.push_back(id);
  };
  for (const std::string& id : counts_.durables) addOnce(id);
  for (const auto& entry : counts_.purchaseCounts) addOnce(entry.first);
  return history;
}

const ScheduledIAPOffer* EconomyController::getTimedOfferForMap(std::string_view mapId) const {
  // Until the store has answered with success no offer is given out, however valid its dates.
  if (!billerIsReady_ || !areIAPsEnabled()) return nullptr;
  for (const ScheduledIAPOffer& offer : scheduledOffers_) {
    // The first match in schedule order wins. The pointer leads into scheduledOffers_, which
    // scheduleOffer changes, so it must not be kept across commands.
    if (offer.shouldBeShown(mapId)) return &offer;
  }
  return nullptr;
}

void EconomyController::markTimedOfferViewed(std::string_view scheduleID) {
  for (ScheduledIAPOffer& offer : scheduledOffers_)
    if (offer.scheduleID == scheduleID) offer.markAsViewed();
}

void EconomyController::forceScheduledOffersActive(std::string_view mapId, DateTime start, DateTime end) {
  // Without the developer build flag the call does nothing, so the dates of real offers stay as
  // scheduled.
  if (!buildFlag("-developerBuild")) return;
  for (ScheduledIAPOffer& offer : scheduledOffers_) {
    if (!offer.showsOnMap(mapId)) continue;
    offer.startDateUTC = start;
    // The end is pushed back by the grace time: an end of 12:00 becomes 12:04.
    offer.endDateUTC = end + kForcedOfferGrace;
  }
}

void EconomyController::startPurchaseWithWaitUI(const std::string& itemID, ItemAction success, ItemAction fail) {
  EconomyController* economy = instance();
  if (economy == nullptr) {
    KDebug::LogError(std::string(kLog) + "no catalogue for the purchase of " + itemID);
    // The wait panel is not up yet on this path, so only the error panel is shown before the
    // caller is told.
    PurchaseErrorPanel::showErrorPanel(nullptr);
    if (fail) fail(itemID);
    return;
  }
  if (economy->purchaseIsWaiting()) {
    // Refused before the panels change, so the waiting purchase keeps its please-wait panel.
    KDebug::LogError(std::string(kLog) + "a purchase is already waiting; refused " + itemID);
    if (fail) fail(itemID);
    return;
  }
  // Shown before the purchase starts, because inAppPurchase may answer before it returns, for a
  // free or an unknown item for example, and the answer hides the panel again.
  PleaseWaitPanel::show();
  economy->inAppPurchase(
      itemID,
      [success = std::move(success)](const std::string& id) {
        // The wait panel goes first, so whatever the caller's action opens comes after it.
        PleaseWaitPanel::hide();
        if (success) success(id);
      },
      [fail = std::move(fail)](const std::string& id) {
        PleaseWaitPanel::hide();
        PurchaseErrorPanel::showErrorPanel(nullptr);
        if (fail) fail(id);
      });
}

void EconomyController::failPurchase(const std::string& itemID, const ItemAction& fail) {
  if (fail) fail(itemID);
}

// Each refusal up to the catalogue check answers through the fail action it was given and leaves
// buyItemSuccess_ and buyItemFail_ alone, so a purchase already under way keeps its actions.
void EconomyController::inAppPurchase(const std::string& itemID, ItemAction success, ItemAction fail) {
  IAPWrapper* store = biller();
  if (store == nullptr) {
    KDebug::LogError(std::string(kLog) + "biller is somehow null during an IAP attempt. Aborting");
    failPurchase(itemID, fail);
    return;
  }
  if (purchaseIsWaiting()) {
    // The waiting purchase keeps its answers; its store reply must not reach this caller.
    KDebug::LogError(std::string(kLog) + "a purchase is already waiting; refused " + itemID);
    failPurchase(itemID, fail);
    return;
  }
  const EconomyItem* item = economyItemWithID(itemID);
  if (item == nullptr) {
    KDebug::LogError(std::string(kLog) + "cannot purchase " + itemID + ": it is not in the catalogue");
    failPurchase(itemID, fail);
    return;
  }
  // Parked before the store is called, since the answer takes them from these fields and may come
  // during startPurchase.
  buyItemSuccess_ = std::move(success);
  buyItemFail_ = std::move(fail);
  // A priced item waits for the store's answer; a tier 0 item counts as bought at once, at a price
  // of 0.
  if (item->priceTier != 0) {
    const Ref<EconomyController> self(this);
    store->purchaseSuccess = [self](const std::string& id, double price) {
      if (EconomyController* economy = self.get()) economy->purchaseWasGood(id, price);
    };
    store->purchaseFail = [self](const std::string& id) {
      if (EconomyController* economy = self.get()) economy->purchaseWasBad(id);
    };
    store->startPurchase(itemID);
  } else {
    purchaseWasGood(itemID, 0.0);
  }
  // Refused attempts have returned by now and are not logged. For a free item the success action
  // has already run at this point.
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance()) {
    analytics->logEventIAPClicked(itemID);
  }
}

void EconomyController::purchaseWasGood(const std::string& itemID, double localizedPrice) {
  KDebug::Log(std::string(kLog) + "PURCHASE GOOD!");
  // The action moves to a local and both fields are emptied before it runs, so it can start
  // another purchase without its new actions being wiped afterwards. The explicit null is needed
  // because a moved-from std::function has no defined content.
  const ItemAction success = std::move(buyItemSuccess_);
  buyItemSuccess_ = nullptr;
  buyItemFail_ = nullptr;
  recordPurchase(itemID, localizedPrice, success);
}

// Shared by purchases with a waiting caller and by late ones, which pass their own answer. The
// follow-ups run first, then the count, then the store's mark, and the answer comes last before
// the final save.
void EconomyController::recordPurchase(const std::string& itemID, double localizedPrice, const ItemAction& answer) {
  PurchaseFollowUps& followUps = PurchaseFollowUps::current();
  followUps.playerBecameBuyer();
  followUps.specialOfferWasViewed();
  const std::string lowered = AsciiCase::toLower(itemID);
  // Counted before the answer runs, so an action that asks for the purchase count finds this
  // purchase included. The counts use the lowered id, while the answer gets the id as it came.
  counts_.countPurchase(lowered, localizedPrice);
  counts_.save(false);
  if (IAPWrapper* store = biller()) store->purchaseWasRecorded(lowered);
  if (answer) answer(itemID);
  // One write after the caller's grant: the count, the contents and the store's delivery mark land
  // on disk together or not at all.
  counts_.save(true);
}

void EconomyController::purchaseWasBad(const std::string& itemID) {
  KDebug::Log(std::string(kLog) + "PURCHASE BAD!");
  // Taken out before the fields are cleared, for the same reason as in purchaseWasGood; nothing is
  // counted or saved here.
  const ItemAction fail = std::move(buyItemFail_);
  buyItemSuccess_ = nullptr;
  buyItemFail_ = nullptr;
  if (fail) fail(itemID);
}

// Differs from purchaseWasBad only in its log line: the caller hears of a cancelled purchase
// through the same fail action.
void EconomyController::purchaseWasCancelled(const std::string& itemID) {
  KDebug::Log(std::string(kLog) + "PURCHASE CANCELLED!");
  const ItemAction fail = std::move(buyItemFail_);
  buyItemSuccess_ = nullptr;
  buyItemFail_ = nullptr;
  if (fail) fail(itemID);
}

// Takes a paid purchase that has no waiting caller; the context is used as the item id. Once the
// game has booted the grant happens at once, and before that it waits for the boot notification,
// because granting opens a chest.
void EconomyController::purchaseWasGoodFallback(const std::string& context, double localizedPrice) {
  KDebug::Log(std::string(kLog) + "purchaseWasGoodFallback - context: " + context);
  if (context.empty()) {
    KDebug::LogError(std::string(kLog) + "purchaseWasGoodFallback() was passed an null/empty string");
    return;
  }
  EconomyController* economy = instance();
  if (economy == nullptr) {
    KDebug::LogError(std::string(kLog) + "no catalogue to take the purchase of " + context);
    return;
  }
  if (GameFlowController::BootstrapHasCompleted) {
    economy->grantAfterBoot(context, localizedPrice);
    return;
  }
  const Ref<EconomyController> self(economy);
  GameObject* owner = economy->gameObject();
  NotificationSubscription grant = NotificationServer::instance().subscribe(
      owner, GameFlowController::kDidBootNotification, NotificationServer::SimpleAction([self, context, localizedPrice] {
        EconomyController* booted = self.get();
        if (booted == nullptr) return;
        booted->grantAfterBoot_.reset();
        booted->grantAfterBoot(context, localizedPrice);
      }));
  // The bus refuses a second grant waiting for the boot (with a log line); the first keeps its place.
  if (grant.active()) economy->grantAfterBoot_ = std::move(grant);
}

void EconomyController::grantAfterBoot(const std::string& itemID, double localizedPrice) {
  // The purchase is recorded even if its id is not in the catalogue; the chest opens only when the
  // item is found, since its rewards come from the catalogue entry.
  recordPurchase(itemID, localizedPrice, [this](const std::string& id) {
    if (const EconomyItem* item = findQuietly(AsciiCase::toLower(id))) {
      ChestReveal::current().showChestOpen(item->rewards(true), "paid", BoxType::standard, nullptr);
    }
  });
}

void EconomyController::restorePurchases(Completion completion) {
  IAPWrapper* store = biller();
  if (store == nullptr) {
    // With no biller the caller is still answered, with false, and no wait panel is put up.
    if (completion) completion(false);
    return;
  }
  PleaseWaitPanel::show();
  store->restorePurchases([completion = std::move(completion)](bool success) {
    PleaseWaitPanel::hide();
    if (completion) completion(success);
  });
}

void EconomyController::restoreItem(const std::string& itemID) {
  // A restored item is only unlocked: it does not pass through recordPurchase, so it triggers no
  // follow-ups. Without a controller the call has no effect.
  if (EconomyController* economy = instance()) economy->unlockDurableItem(itemID);
}

void EconomyController::startBiller(std::function<void()> billerFinishedLoadingAction) {
  IAPWrapper* store = biller();
  // Without a biller the given action is never called, so a caller must not depend on it.
  if (store == nullptr) return;
  billerStartTime_ = Time::realtimeSinceStartup();
  billerFinishedLoadingAction_ = std::move(billerFinishedLoadingAction);
  const Ref<EconomyController> self(this);
  // Set before startIAP, so an answer given during that call is not lost.
  store->iapInitCompleted = [self](bool success) {
    if (EconomyController* economy = self.get()) economy->billerDidBoot(success);
  };
  store->startIAP();
}

void EconomyController::billerDidBoot(bool success) {
  // The store may answer on a thread of its own; the single instance is looked up on the main one.
  AnimationHelper::executeOnMainThread([success] {
    EconomyController* economy = instance();
    if (economy == nullptr) return;
    KDebug::LogBlue(fmt::format("{}biller loaded with success status: {}", kLog, success));
    // Set before the action and the notification, so listeners that ask for a timed offer in
    // response already see the store as ready. A failed boot sets it back to false.
    economy->billerIsReady_ = success;
    // The action is copied before it is called, so it may start the biller again and replace the
    // field. The field is not cleared, so a second answer from the store would run it again.
    if (const std::function<void()> action = economy->billerFinishedLoadingAction_) action();
    if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance()) {
      const double now = Time::realtimeSinceStartup();
      // The last value is the loading time: a start at 3.0 s and an answer handled at 4.5 s give
      // 1.5.
      analytics->logEventIAPBooted(success, static_cast<float>(Time::timeSinceLevelLoad()),
                                   static_cast<float>(now - economy->billerStartTime_));
    }
    // Posted for failure as well as success, so listeners have to read the value it carries.
    NotificationServer::instance().postNotification(kBillerNotification, success);
  });
}

}  // namespace carom
