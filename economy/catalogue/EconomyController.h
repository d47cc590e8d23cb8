#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "economy/catalogue/DurableItemCatalogue.h"
#include "economy/catalogue/EconomyCounts.h"
#include "economy/catalogue/EconomyItem.h"
#include "economy/catalogue/ScheduledIAPOffer.h"
#include "engine/boot/SingletonComponent.h"
#include "engine/notifications/NotificationSubscription.h"
#include "engine/slots/ServiceSlot.h"
#include "foundation/clock/DateTime.h"

namespace carom {

class Command;
class IAPWrapper;

// The catalogue of everything the player can buy, defined by "defineConsumableItem",
// "defineDurableItem" and "scheduleIAP" lines, with what the player bought ("eccnt") and the
// purchase flow against the biller. Ids are stored as defined and every asked id is lower-cased,
// so catalogue ids are written in lower case. A success is counted, handed to the waiting caller
// (who grants the contents) and written to disk at once; a success with nobody waiting, such as a
// purchase the store finishes at start-up, grants the item's rewards through the chest reveal once
// the game has booted. While one store purchase waits, another is refused through its own failure
// answer. The biller is shared by every instance and survives a reboot of the scene. Posts
// "DurableItemsDidUpdate", "EconomyItemMetaUpdated" (the new EconomyItem) and "BillerDidBoot" (the
// success flag, on the main thread). Booted by EconomyBooter. Main thread only, except
// billerDidBoot.
class EconomyController : public SingletonComponent<EconomyController>, public DurableItemCatalogue {
 public:
  using ItemAction = std::function<void(const std::string& itemID)>;
  using Completion = std::function<void(bool success)>;

  static constexpr const char* kDurablesNotification = "DurableItemsDidUpdate";
  static constexpr const char* kItemMetaNotification = "EconomyItemMetaUpdated";
  static constexpr const char* kBillerNotification = "BillerDidBoot";
  static constexpr const char* kAlwaysOwnedItem = "wumble_easier_ooze";
  static constexpr double kDefaultFakePrice = 0.99;

  ~EconomyController() override;

  // Chooses the biller, registers the commands, reads "eccnt" and installs itself as the hearts'
  // item catalogue.
  void bootstrap();
  // The build flag "-fakeIAP" of a developer build installs the test bot's biller in place of any;
  // otherwise the store's biller is created once.
  static void setBiller();
  // Tests put their own biller in place.
  static void setBiller(std::unique_ptr<IAPWrapper> biller);
  static IAPWrapper* biller();

  // --- Catalogue.
  void defineItem(Command& line, const char* purchaseType);
  void scheduleOffer(Command& line);
  const EconomyItem* economyItemWithID(std::string_view itemID, bool idAlreadyToLowered = false) const;
  std::vector<EconomyItem> allEconomyItems() const;
  // The catalogue's own items in definition order; valid until the catalogue goes.
  std::vector<const EconomyItem*> catalogueItems() const;
  int economyItemPurchaseCount(std::string_view itemID, bool idAlreadyToLowered = false) const;
  bool durableItemIsUnlocked(std::string_view itemID) const;
  void unlockDurableItem(std::string_view itemID);
  // The special offers fix an offer's random contents on its item; nothing for an unknown id.
  void setExpandedNonCoinRewards(std::string_view itemID, std::string rewards);
  int durableItemDefinitionCount() const { return durableDefinitions_; }
  int consumableItemDefinitionCount() const { return consumableDefinitions_; }
  double totalSpendInLocalizedPrice() const { return counts_.totalSpendInLocalizedPrice; }
  bool billerIsReady() const { return billerIsReady_; }

  static bool areIAPsEnabled();
  static bool canShowStore();
  static bool canMakePurchase();
  static std::string priceStringForItem(std::string_view itemID);
  static double getFakeLocalizedPrice(std::string_view itemID);
  // The item's editor price text, empty for an unknown item: what a store without its own price
  // list shows.
  static std::string editorPriceForItem(std::string_view itemID);
  static const EconomyItem* getActiveStarterPack();

  std::vector<std::string> getPurchaseHistory() const;
  std::string getPurchaseHistoryJson() const { return counts_.purchaseHistoryJson(); }

  const ScheduledIAPOffer* getTimedOfferForMap(std::string_view mapId) const;
  bool hasTimedOfferToShow(std::string_view mapId) const { return getTimedOfferForMap(mapId) != nullptr; }
  // The offer of that schedule id pops up no more this run.
  void markTimedOfferViewed(std::string_view scheduleID);
  std::vector<ScheduledIAPOffer> getAllScheduledOffers() const { return scheduledOffers_; }
  // Developer builds only: every offer shown on the map runs from `start` to `end` plus 4 minutes.
  void forceScheduledOffersActive(std::string_view mapId, DateTime start, DateTime end);

  // --- Purchases.
  // The entry of every buy button: the please-wait panel while the store answers, the purchase
  // error popup on a failure.
  static void startPurchaseWithWaitUI(const std::string& itemID, ItemAction success, ItemAction fail);
  void inAppPurchase(const std::string& itemID, ItemAction success, ItemAction fail);
  bool purchaseIsWaiting() const { return static_cast<bool>(buyItemSuccess_) || static_cast<bool>(buyItemFail_); }
  void restorePurchases(Completion completion);
  static void restoreItem(const std::string& itemID);
  void purchaseWasGood(const std::string& itemID, double localizedPrice);
  void purchaseWasBad(const std::string& itemID);
  void purchaseWasCancelled(const std::string& itemID);
  static void purchaseWasGoodFallback(const std::string& context, double localizedPrice);

  void startBiller(std::function<void()> billerFinishedLoadingAction);
  // May be called from any thread.
  void billerDidBoot(bool success);

  // The hearts' questions.
  bool itemIsDefined(std::string_view itemID) override;
  bool durableIsOwned(std::string_view itemID) override { return durableItemIsUnlocked(itemID); }

 protected:
  void onDestroy() override;

 private:
  void registerCommands();
  const EconomyItem* findQuietly(std::string_view loweredID) const;
  // Counts the success, hands it to `answer`, then writes the state store to disk.
  void recordPurchase(const std::string& itemID, double localizedPrice, const ItemAction& answer);
  void grantAfterBoot(const std::string& itemID, double localizedPrice);
  void failPurchase(const std::string& itemID, const ItemAction& fail);
  void postDurablesUpdate() const;

  std::unordered_map<std::string, EconomyItem> catalogue_;
  std::vector<std::string> definitionOrder_;
  int consumableDefinitions_ = 0;
  int durableDefinitions_ = 0;
  EconomyCounts counts_;
  std::vector<ScheduledIAPOffer> scheduledOffers_;
  ItemAction buyItemSuccess_;
  ItemAction buyItemFail_;
  bool billerIsReady_ = false;
  bool hasBooted_ = false;
  double billerStartTime_ = 0.0;
  std::function<void()> billerFinishedLoadingAction_;
  SlotHandle catalogueSlot_;
  // A purchase that arrived before the boot, granted once it is over.
  NotificationSubscription grantAfterBoot_;
};

}  // namespace carom
