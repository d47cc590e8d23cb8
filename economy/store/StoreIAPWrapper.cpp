/*
 * Connects the catalogue's purchase calls to the platform's purchasing service and turns the
 * service's answers back into grants or failures. Starting registers the product table under store
 * ids, and the service then answers through the Listener. A reported purchase passes the delivered
 * ledger, then the verifier, then the grant. An ordinary grant waits in awaitingRecord_ until
 * purchaseWasRecorded names its item, while a restored one skips that wait. Both end in
 * confirmLater, which flushes the save before telling the store. storeIdPrefix must be set before
 * ids are converted in either direction.
 */
#include "economy/store/StoreIAPWrapper.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "economy/catalogue/EconomyController.h"
#include "economy/store/DeliveredPurchases.h"
#include "economy/store/PurchaseVerifier.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/files/FileWriter.h"
#include "platform/services/LocalPurchaseService.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "services/attribution/TenjinController.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

constexpr const char* kLog = "[StoreIAPWrapper] ";
constexpr float kRestoreUnsupportedDelay = 1.0f;

// The product field carries the store's id, including the Amazon prefix where there is one, while
// the callers pass the plain item id to the analytics separately.
AnalyticsPurchase analyticsPurchase(const StoreProduct& product, const StorePurchase& purchase) {
  return {product.storeID, purchase.transactionID, product.price, product.isoCurrencyCode, purchase.receipt};
}

}  // namespace

// Forwards the service's callbacks to the wrapper, so that StoreIAPWrapper need not itself derive
// from the listener interface. It is shared-owned because initialize takes it as a shared pointer.
class StoreIAPWrapper::Listener : public StorePurchaseListener {
 public:
  explicit Listener(StoreIAPWrapper& owner) : owner_(owner) {}
  void onInitializeFailed(StoreInitFailure reason) override { owner_.onInitializeFailed(reason); }
  void processPurchase(const StoreProduct& product, const StorePurchase& purchase) override {
    owner_.processPurchase(product, purchase);
  }
  void onPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) override {
    owner_.onPurchaseFailed(product, reason);
  }
  void onInitialized() override { owner_.onInitialized(); }

 private:
  StoreIAPWrapper& owner_;
};

StoreIAPWrapper::StoreIAPWrapper() : listener_(std::make_shared<Listener>(*this)) {}

StoreIAPWrapper::~StoreIAPWrapper() = default;

bool StoreIAPWrapper::isSupportedPlatform() { return true; }

// Needs both the wrapper's own flag, set by onInitialized, and the service's present word, so a
// service that no longer reports itself initialised counts as not started.
bool StoreIAPWrapper::isInitialized() const { return initialized_ && PurchaseService::current().isInitialized(); }

void StoreIAPWrapper::startIAP() {
  EnvironmentController& environment = EnvironmentController::instance();
  if (environment.boolForKey("disableIAP", false) || !isSupportedPlatform()) {
    KDebug::LogWarning(std::string(kLog) + "purchases are switched off; the store is not started");
    return;
  }
  // A repeated start answers the waiting callback at once instead of registering the products a
  // second time.
  if (isInitialized()) {
    callIapInitCompleted(true);
    return;
  }
  initializeStore();
}

void StoreIAPWrapper::initializeStore() {
  EnvironmentController& environment = EnvironmentController::instance();
  LocalPurchaseService::shared().setFailures(environment.boolForKey("local store fails to start", false),
                                             environment.boolForKey("local store fails purchases", false));
  // The prefix is static and outlives a start, so it is cleared before the marketplace decides;
  // otherwise an earlier Amazon prefix would stay on the ids. It has to be settled before the loop
  // below, which builds its ids through storeIdFor.
  storeIdPrefix.clear();
  if (environment.marketplace() == EnvironmentMarketplace::Amazon) {
    storeIdPrefix = environment.stringForKey("application identifier", "com.carom.game") + ".";
  }
  std::vector<StoreProductDefinition> products;
  products.reserve(kuldraDefinedProducts.size());
  for (const KIAPProduct& product : kuldraDefinedProducts) {
    products.push_back({storeIdFor(product.storeID), product.consumable,
                        EconomyController::editorPriceForItem(product.storeID)});
  }
  PurchaseService::current().initialize(std::move(products), listener_);
}

void StoreIAPWrapper::onInitialized() {
  initialized_ = true;
  KDebug::LogGreen(std::string(kLog) + "store initialised");
  callIapInitCompleted(true);
}

void StoreIAPWrapper::onInitializeFailed(StoreInitFailure reason) {
  KDebug::LogError(std::string(kLog) + "store failed to initialise: " + std::string(storeInitFailureText(reason)));
  callIapInitCompleted(false);
}

void StoreIAPWrapper::callIapInitCompleted(bool success) {
  // The callback is moved out and the member emptied before the call, so each callback is answered
  // once and one that assigns a new iapInitCompleted does not have it wiped afterwards.
  const InitCompleted completed = std::move(iapInitCompleted);
  iapInitCompleted = nullptr;
  if (completed) completed(success);
}

// Store ids are all lower case, prefix included. With the prefix "com.carom.game." the item id
// "Coins" becomes "com.carom.game.coins"; without a prefix it becomes "coins".
std::string StoreIAPWrapper::storeIdFor(const std::string& itemID) const {
  return AsciiCase::toLower(storeIdPrefix + itemID);
}

// Undoes the prefix but not the lowering: "com.carom.game.coins" loses its first 15 characters and
// gives "coins", not "Coins". Lowering ASCII keeps the length, so the size of the unlowered prefix
// is the right cut. Ids without the prefix come back unchanged.
std::string StoreIAPWrapper::itemIdFor(const std::string& storeID) const {
  if (!storeIdPrefix.empty() && storeID.starts_with(AsciiCase::toLower(storeIdPrefix))) {
    return storeID.substr(storeIdPrefix.size());
  }
  return storeID;
}

// Each refusal here, a store not started, a product not on sale or an exception from the service,
// goes to purchaseFailureInBiller, so the flow that asked gets an answer. Once initiatePurchase
// has been called, the outcome arrives through processPurchase or onPurchaseFailed.
void StoreIAPWrapper::startPurchase(const std::string& itemID) {
  try {
    if (!isInitialized()) {
      KDebug::LogError(std::string(kLog) + "purchase of " + itemID + " before the store has started");
      purchaseFailureInBiller(itemID);
      return;
    }
    const std::string storeID = storeIdFor(itemID);
    const std::optional<StoreProduct> product = PurchaseService::current().productWithID(storeID);
    if (!product || !product->availableToPurchase) {
      KDebug::LogError(std::string(kLog) + "the store does not sell " + storeID);
      purchaseFailureInBiller(itemID);
      return;
    }
    KDebug::Log(std::string(kLog) + "purchasing " + storeID);
    PurchaseService::current().initiatePurchase(storeID);
  } catch (const std::exception& e) {
    KDebug::LogError(std::string(kLog) + "purchase of " + itemID + " failed: " + e.what());
    purchaseFailureInBiller(itemID);
  }
}

void StoreIAPWrapper::processPurchase(const StoreProduct& product, const StorePurchase& purchase) {
  const std::string itemID = itemIdFor(product.storeID);
  // Checked before the verifier and the grant, because the store hands over an unconfirmed
  // transaction again. Confirming it once more is all that is left to do; granting or reporting it
  // here would count the purchase twice.
  if (DeliveredPurchases::contains(purchase.transactionID)) {
    // Granted before the game last stopped; the store only missed the confirmation.
    KDebug::Log(std::string(kLog) + "transaction " + purchase.transactionID + " of " + itemID + " already granted");
    confirmLater(purchase.transactionID);
    return;
  }
  if (!PurchaseVerifier::current().verify(itemID, purchase)) {
    // Left pending and not granted: a receipt the verifier refuses never pays out.
    KDebug::LogError(std::string(kLog) + "the receipt of transaction " + purchase.transactionID + " of " + itemID +
                     " did not verify");
    purchaseFailureInBiller(itemID);
    return;
  }
  KDebug::LogGreen(fmt::format("{}purchase of {} succeeded: {} {} ({}), {} \"{}\"", kLog, itemID,
                               product.isoCurrencyCode, product.price, product.priceText, product.title,
                               product.description));
  const AnalyticsPurchase report = analyticsPurchase(product, purchase);
  // A restored item enters the ledger right after restoreItem. A bought one is left to
  // purchaseWasRecorded, which adds it to the ledger when the catalogue reports the item.
  if (transactionsAreRestoring) {
    EconomyController::restoreItem(itemID);
    DeliveredPurchases::add(purchase.transactionID);
    confirmLater(purchase.transactionID);
  } else {
    // Queued before the grant, since purchaseWasRecorded may be called while
    // purchaseSuccessInBiller is still running and would otherwise find no entry and leave the
    // transaction unconfirmed. The id is lowered to match the lookup there.
    awaitingRecord_.push_back({AsciiCase::toLower(itemID), purchase.transactionID});
    purchaseSuccessInBiller(itemID, product.price);
  }
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance()) {
    analytics->logIAPSuccess(&report, itemID);
  }
  TenjinController::trackSuccessIAP(report);
}

void StoreIAPWrapper::purchaseWasRecorded(const std::string& itemID) {
  const std::string lowered = AsciiCase::toLower(itemID);
  // Takes the oldest entry of the item, so two pending purchases of the same item are settled in
  // the order they arrived, one per call. An item with no entry is ignored, such as one that did
  // not come through this store.
  const auto found = std::find_if(awaitingRecord_.begin(), awaitingRecord_.end(),
                                  [&](const Awaiting& a) { return a.itemID == lowered; });
  if (found == awaitingRecord_.end()) return;
  // Copied out because erasing the entry invalidates the iterator.
  const std::string transaction = found->transactionID;
  awaitingRecord_.erase(found);
  DeliveredPurchases::add(transaction);
  confirmLater(transaction);
}

// The order inside the task matters. Draining first puts the grant on disk before the store lets
// go of the purchase. The ledger entry goes last: if the game stops before the confirmation, the
// transaction comes back and is still recognised as granted.
void StoreIAPWrapper::confirmLater(const std::string& transactionID) {
  // After the catalogue's save of this frame has reached the disk, so the store forgets the purchase
  // only once the grant is there.
  MainThreadQueue::post([transactionID] {
    FileWriter::shared().drain();
    PurchaseService::current().confirmPendingPurchase(transactionID);
    DeliveredPurchases::remove(transactionID);
  });
}

void StoreIAPWrapper::onPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) {
  const std::string itemID = itemIdFor(product.storeID);
  const std::string_view reasonText = storePurchaseFailureText(reason);
  KDebug::LogError(std::string(kLog) + "purchase of " + itemID + " failed: " + std::string(reasonText));
  purchaseFailureInBiller(itemID);
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance()) {
    // A failure arrives without a StorePurchase, so the report has an empty transaction id and
    // receipt.
    const AnalyticsPurchase report = analyticsPurchase(product, {});
    analytics->logIAPFail(&report, reasonText, itemID);
  }
}

void StoreIAPWrapper::restorePurchases(RestoreCompletion completion) {
  restoreCompletion = std::move(completion);
  if (!isInitialized()) {
    KDebug::LogError(std::string(kLog) + "restore before the store has started");
    const RestoreCompletion done = std::move(restoreCompletion);
    restoreCompletion = nullptr;
    if (done) done(false);
    return;
  }
  PurchaseService& service = PurchaseService::current();
  if (service.canRestoreTransactions()) {
    KDebug::Log(std::string(kLog) + "restoring transactions");
    // Set before the request, so purchases the service hands over during the restore take the
    // restoring branch of processPurchase.
    transactionsAreRestoring = true;
    service.restoreTransactions([this](bool result) { iOSTransactionsDidRestore(result); });
    return;
  }
  // The callback gets its own copy of the completion, so the member can be cleared now although
  // the answer comes a second later, or at once without a scheduler.
  const auto unsupported = [completion = restoreCompletion] {
    KDebug::LogWarning(std::string(kLog) + "restoring purchases is not supported on this platform (Linux)");
    if (completion) completion(false);
  };
  restoreCompletion = nullptr;
  if (AnimationHelper* scheduler = AnimationHelper::instance()) {
    AnimationHelper::playAfterDelay(scheduler, kRestoreUnsupportedDelay, unsupported);
  } else {
    unsupported();
  }
}

void StoreIAPWrapper::iOSTransactionsDidRestore(bool result) {
  // Cleared before the completion runs, so a purchase started from it is treated as an ordinary
  // one. The completion is likewise taken out first, which lets it begin another restore.
  transactionsAreRestoring = false;
  KDebug::Log(fmt::format("{}restoring continues with result {}", kLog, result));
  const RestoreCompletion done = std::move(restoreCompletion);
  restoreCompletion = nullptr;
  if (done) done(result);
}

// Gives the store's own price text, or the localised "error" text when the store is not started,
// payments are off or the product is unknown. Callers can show the result as it is.
std::string StoreIAPWrapper::localizedPrice(const std::string& itemID) {
  if (isInitialized() && canMakePayments) {
    if (const std::optional<StoreProduct> product = PurchaseService::current().productWithID(storeIdFor(itemID))) {
      return product->priceText;
    }
  }
  return LocalizedTextLookup::stringForKey("error");
}

bool StoreIAPWrapper::canMakePurchase() { return isInitialized() && canMakePayments; }

// The answer is nullopt in either case; the check only adds a log entry.
std::optional<std::vector<std::string>> StoreIAPWrapper::getPurchaseHistory() {
  if (!isInitialized()) KDebug::LogError(std::string(kLog) + "purchase history asked before the store has started");
  return std::nullopt;
}

}  // namespace carom
