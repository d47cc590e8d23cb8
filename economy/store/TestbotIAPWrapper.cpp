/*
 * Stands in for a real store: purchases and restores succeed after a short fake delay, with no
 * service contacted. A purchase goes from startPurchase through the delay to the biller's success
 * path, so the catalogue grants it as it would a real one. Prices come from the catalogue's editor
 * prices.
 */
#include "economy/store/TestbotIAPWrapper.h"

#include <algorithm>

#include "economy/catalogue/EconomyController.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

// On the shared frame scheduler, on scaled time; at once when there is none.
void afterFakeDelay(AnimationHelper::Action action) {
  if (AnimationHelper* scheduler = AnimationHelper::instance()) {
    AnimationHelper::playAfterDelay(scheduler, TestbotIAPWrapper::kFakeDelaySeconds, std::move(action));
  } else {
    action();
  }
}

}  // namespace

void TestbotIAPWrapper::startIAP() {
  KDebug::LogGreen("[TestbotIAPWrapper] init testbot fake IAP");
  // Reports false because no real store was started; purchases here do not depend on it.
  if (iapInitCompleted) iapInitCompleted(false);
}

void TestbotIAPWrapper::startPurchase(const std::string& itemID) {
  KDebug::LogGreen("[TestbotIAPWrapper] fakePurchase " + itemID);
  fakePurchase(itemID);
}

void TestbotIAPWrapper::fakePurchase(const std::string& itemID) {
  // Through whichever biller is in force then, so a purchase outlives a biller replaced meanwhile.
  afterFakeDelay([itemID] {
    if (IAPWrapper* biller = EconomyController::biller()) {
      biller->purchaseSuccessInBiller(itemID, EconomyController::getFakeLocalizedPrice(itemID));
    }
  });
}

// Reports success without restoring any item.
void TestbotIAPWrapper::restorePurchases(RestoreCompletion completion) {
  afterFakeDelay([completion = std::move(completion)] {
    if (completion) completion(true);
  });
}

// The "[F]" mark tells fake prices apart: an editor price of "$0.99" shows as "[F]$0.99". Without
// a catalogue or a matching item, the localised "error" text is returned.
std::string TestbotIAPWrapper::localizedPrice(const std::string& itemID) {
  const EconomyController* economy = EconomyController::instance();
  const EconomyItem* item = economy ? economy->economyItemWithID(itemID) : nullptr;
  if (item == nullptr) return LocalizedTextLookup::stringForKey("error");
  return "[F]" + item->editorPrice;
}

// Only the asked id is lowered, so entries in the product table must already be lower case to be
// found.
std::optional<KIAPProduct> TestbotIAPWrapper::productWithID(const std::string& itemID) const {
  const std::string storeID = AsciiCase::toLower(itemID);
  const auto found = std::find_if(kuldraDefinedProducts.begin(), kuldraDefinedProducts.end(),
                                  [&](const KIAPProduct& p) { return p.storeID == storeID; });
  if (found == kuldraDefinedProducts.end()) return std::nullopt;
  return *found;
}

}  // namespace carom
