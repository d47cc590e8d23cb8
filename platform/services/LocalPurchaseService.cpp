/*
 * Acts as a store whose only lasting state is a small JSON ledger, read afresh for each operation
 * and never held in a member. A purchase is written to the ledger, then posted to the main-thread
 * queue and handed to the listener through deliver(), and stays on record until
 * confirmPendingPurchase() removes it. initialize() must come first: it sets the products and the
 * listener, and delivers what an earlier run left pending.
 */
#include "platform/services/LocalPurchaseService.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/MainThreadQueue.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

constexpr const char* kPurchaseLog = "[LocalPurchaseService] ";

// "$1.99" or "1,99 €" reads 1.99; no digits read 0.
double priceValue(const std::string& text) {
  // Separators before the first digit are dropped, so "Rs. 50" gives "50" and reads 50, not 0.5.
  std::string number;
  for (const char c : text) {
    if (c >= '0' && c <= '9') number += c;
    else if ((c == '.' || c == ',') && !number.empty()) number += '.';
  }
  return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}

}  // namespace

LocalPurchaseService& LocalPurchaseService::shared() {
  static LocalPurchaseService service;
  return service;
}

// Worked out on each call, so setFolder() takes effect at the next ledger access. A ledger in the
// former folder is not moved.
std::filesystem::path LocalPurchaseService::folder() const {
  return folder_.empty() ? Files::dataFolder() / kDefaultFolderName : folder_;
}

// The first flag is read by initialize() and the second by initiatePurchase(). reset() leaves both
// as they are, and the folder too.
void LocalPurchaseService::setFailures(bool startFails, bool purchasesFail) {
  startFails_ = startFails;
  purchasesFail_ = purchasesFail;
}

void LocalPurchaseService::reset() {
  products_.clear();
  // Deliveries already queued look up listener_ when they run, so after this they find no listener
  // and their purchases stay in the ledger.
  listener_.reset();
  initialized_ = false;
}

StoreProduct LocalPurchaseService::listing(const StoreProductDefinition& definition) const {
  StoreProduct product;
  product.storeID = definition.storeID;
  product.consumable = definition.consumable;
  product.availableToPurchase = true;
  product.priceText = definition.listedPrice;
  // Parsed from the listed text, so the number and the text shown to the player come from one
  // source.
  product.price = priceValue(definition.listedPrice);
  product.isoCurrencyCode = "USD";
  product.title = definition.storeID;
  product.description = definition.storeID;
  return product;
}

void LocalPurchaseService::initialize(std::vector<StoreProductDefinition> products,
                                      std::weak_ptr<StorePurchaseListener> listener) {
  listener_ = std::move(listener);
  if (startFails_) {
    // Posted rather than called, so the listener never hears back from inside initialize(). The
    // weak pointer lets a listener that has gone by then be skipped.
    MainThreadQueue::post([listener = listener_] {
      if (auto target = listener.lock()) target->onInitializeFailed(StoreInitFailure::PurchasingUnavailable);
    });
    return;
  }
  products_ = std::move(products);
  initialized_ = true;
  const Ledger ledger = readLedger();
  // `pending` is a copy made before the post. A purchase started meanwhile, or from
  // onInitialized(), is not in it and so is not delivered twice, and a confirmation during the
  // loop changes the file, not the list being walked.
  MainThreadQueue::post([this, listener = listener_, pending = ledger.pending] {
    auto target = listener.lock();
    if (!target) return;
    target->onInitialized();
    // Purchases the game never confirmed, as a real store hands them over after its start.
    for (const Pending& purchase : pending) deliver(purchase);
  });
}

// Before a successful initialize() the list is empty, so nothing is found. If two definitions
// share an ID, the first wins.
std::optional<StoreProduct> LocalPurchaseService::productWithID(std::string_view storeID) const {
  const auto found = std::find_if(products_.begin(), products_.end(),
                                  [&](const StoreProductDefinition& p) { return p.storeID == storeID; });
  if (found == products_.end()) return std::nullopt;
  return listing(*found);
}

void LocalPurchaseService::initiatePurchase(std::string_view storeID) {
  std::optional<StoreProduct> product = productWithID(storeID);
  // Every refusal goes through here, so it reaches the listener from the queue like a success
  // does. No refusal leaves a pending purchase in the ledger.
  const auto fail = [this](StoreProduct failed, StorePurchaseFailure reason) {
    MainThreadQueue::post([listener = listener_, failed = std::move(failed), reason] {
      if (auto target = listener.lock()) target->onPurchaseFailed(failed, reason);
    });
  };
  // Tested before the product, because without a start no product is found and the reason would
  // wrongly read ProductUnavailable.
  if (!initialized_) {
    StoreProduct unknown;
    unknown.storeID = std::string(storeID);
    fail(unknown, StorePurchaseFailure::PurchasingUnavailable);
    return;
  }
  if (!product) {
    StoreProduct unknown;
    unknown.storeID = std::string(storeID);
    fail(unknown, StorePurchaseFailure::ProductUnavailable);
    return;
  }
  if (purchasesFail_) {
    fail(*product, StorePurchaseFailure::PaymentDeclined);
    return;
  }
  // On record before anyone hears of it: a success the game never confirms comes back at the next
  // start.
  Ledger ledger = readLedger();
  // With nextTransaction at 1 the purchase becomes "local-1" and 2 is saved with it, so the next
  // one is "local-2", even after a restart.
  const Pending purchase{"local-" + std::to_string(ledger.nextTransaction), product->storeID};
  ++ledger.nextTransaction;
  ledger.pending.push_back(purchase);
  // An unrecorded purchase could not come back at the next start, so it is reported as failed
  // instead of delivered.
  if (!writeLedger(ledger)) {
    fail(*product, StorePurchaseFailure::PurchasingUnavailable);
    return;
  }
  // The captured listener only decides whether to go on; deliver() takes its target from
  // listener_. Both must still be alive, otherwise the purchase waits in the ledger.
  MainThreadQueue::post([this, listener = listener_, purchase] {
    if (listener.lock()) deliver(purchase);
  });
}

// Shared by new purchases and those left from an earlier run. It does not touch the ledger, so
// delivering is not confirming: the entry stays until the game calls confirmPendingPurchase().
void LocalPurchaseService::deliver(const Pending& purchase) {
  auto target = listener_.lock();
  if (!target) return;
  std::optional<StoreProduct> product = productWithID(purchase.storeID);
  if (!product) {
    // Kept for a later start that lists the product again.
    Log::warning(std::string(kPurchaseLog) + "pending purchase of unlisted product " + purchase.storeID + " kept");
    return;
  }
  target->processPurchase(*product, {purchase.transactionID, "local:" + purchase.transactionID});
}

void LocalPurchaseService::confirmPendingPurchase(std::string_view transactionID) {
  Ledger ledger = readLedger();
  const auto before = ledger.pending.size();
  std::erase_if(ledger.pending, [&](const Pending& p) { return p.transactionID == transactionID; });
  // An unknown or already confirmed ID removes nothing, and the file is then left alone.
  if (ledger.pending.size() != before) writeLedger(ledger);
}

void LocalPurchaseService::restoreTransactions(std::function<void(bool)> completion) {
  if (completion) MainThreadQueue::post([completion = std::move(completion)] { completion(false); });
}

// Falls back piece by piece: a missing or unreadable file gives the default ledger (next number 1,
// nothing pending), while a bad entry costs only that entry.
LocalPurchaseService::Ledger LocalPurchaseService::readLedger() const {
  Ledger ledger;
  if (!Files::exists(ledgerPath())) return ledger;
  const std::optional<std::string> text = Files::readText(ledgerPath());
  if (!text) return ledger;
  // With exceptions off, a syntax error gives a discarded value, which is not an object and so is
  // caught by the check below.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    Log::error(std::string(kPurchaseLog) + "unreadable " + ledgerPath().string() + "; starting an empty ledger");
    return ledger;
  }
  // The ledger is ours but a hand edit or a torn disk can give any member any type: each is checked.
  const auto next = json.find("nextTransaction");
  if (next != json.end() && next->is_number_integer()) {
    // Numbers below 1 are raised to 1. A value such as 2.0 is stored as a float and takes the
    // error branch instead.
    ledger.nextTransaction = std::max(1LL, next->get<long long>());
  } else if (next != json.end()) {
    Log::error(std::string(kPurchaseLog) + "nextTransaction in " + ledgerPath().string() + " is not a whole number; using 1");
  }
  const auto pending = json.find("pending");
  if (pending == json.end()) return ledger;
  if (!pending->is_array()) {
    Log::error(std::string(kPurchaseLog) + "pending in " + ledgerPath().string() + " is not a list; no purchase is pending");
    return ledger;
  }
  for (const nlohmann::json& entry : *pending) {
    // find() on a value that is not an object finds nothing.
    const auto transaction = entry.find("transaction");
    const auto product = entry.find("product");
    if (transaction == entry.end() || product == entry.end() || !transaction->is_string() || !product->is_string() ||
        transaction->get_ref<const std::string&>().empty() || product->get_ref<const std::string&>().empty()) {
      Log::error(std::string(kPurchaseLog) + "skipped a malformed pending purchase in " + ledgerPath().string());
      continue;
    }
    ledger.pending.push_back({transaction->get<std::string>(), product->get<std::string>()});
  }
  return ledger;
}

// Writes the complete ledger each time, so callers must pass one they have read and edited, not
// just the new entry. The result lets initiatePurchase() refuse a purchase it could not record.
bool LocalPurchaseService::writeLedger(const Ledger& ledger) const {
  nlohmann::json pending = nlohmann::json::array();
  for (const Pending& p : ledger.pending) pending.push_back({{"transaction", p.transactionID}, {"product", p.storeID}});
  const nlohmann::json json{{"nextTransaction", ledger.nextTransaction}, {"pending", pending}};
  if (!Files::createFolder(folder()) || !Files::replaceText(ledgerPath(), json.dump())) {
    Log::error(std::string(kPurchaseLog) + "cannot write " + ledgerPath().string());
    return false;
  }
  return true;
}

}  // namespace carom
