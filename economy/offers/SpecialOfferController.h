#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "foundation/clock/KTimer.h"
#include "foundation/pause/IPauseable.h"
#include "platform/core/Signal.h"

namespace carom {

struct EconomyItem;

// Decides, times and remembers the two offers. The rotating special offer is one catalogue item
// "available in specials" at a time, replaced when its period ("special offer duration seconds",
// 4 hours by default) is over by an item not yet offered in this pass; a player who never bought
// may first get the starter pack. The ball-pattern offer sells "early wumble ball iap offer" for a
// limited time once the player has completed the threshold level. Kept under "spcl_off" (saved
// without a forced disk write). Booted by SpecialOfferControllerBooter; pausable. Main thread only.
class SpecialOfferController : public SingletonComponent<SpecialOfferController>, public IPauseable {
 public:
  static constexpr const char* kStateKey = "spcl_off";
  static constexpr float kDefaultOfferSeconds = 14400.0f;
  static constexpr float kDefaultWumbleOfferSeconds = 21600.0f;
  static constexpr int kDefaultWumbleOfferLevel = 10;
  // A pass with no fresh item is restarted at most this many times.
  static constexpr int kPickRestarts = 3;
  static constexpr const char* kNoBillerEvent = "SPECIAL_OFFER_NO_BILLER";

  SpecialOfferController();
  ~SpecialOfferController() override;

  // Loads the state and registers for pauses and for long absences. Once only.
  void bootstrap();
  void loadState();
  void saveState();
  // Forgets "spcl_off", the ball-pattern timer and the finished list, and loads the defaults.
  void clearState();

  // --- The rotating offer. The item is the catalogue's; none when nothing is eligible.
  const EconomyItem* itemToShow(std::optional<std::string> forceItemID = std::nullopt);
  const EconomyItem* currentActiveOffer();
  const EconomyItem* pickNewItem(std::optional<std::string> forceItemID);
  // The rotation timer of the shared instance, or none without one.
  static KTimer* specialOfferTimer();
  static bool areSpecialOffersEnabled();
  // The map's popup and its offer button, each answering false at the first failing test.
  static bool shouldShowOfferPanel();
  static bool shouldShowOfferCallout();
  static bool canSpecialOfferPanelBeShown();
  // Any view of an offer: today is the last day viewed and this run has viewed one.
  static void specialOfferWasViewed();
  // At the press of a buy button of an item available in specials, whatever the purchase's answer.
  void specialOfferWasPurchased();
  void resetOfferPurchaseFlag();
  void prepareForPause() override;
  void appDidReturnFromPause() override {}

  // --- The ball-pattern offer.
  // After every won level: starts the offer's timer once the threshold is reached, once per state.
  void tryActivateSpecialWumbleBallOffer();
  bool isShowingSpecialWumbleBallOffer();
  bool isWumbleSpecialOfferAvailableForPurchase() const;
  bool hasReachedWumbleBallOfferLevel() const;
  bool isSpecialWumbleOfferTimerComplete() const;
  bool isSpecialWumbleOfferTimerRunning() const;
  // Each offer id is finished once; the last-chance popup is asked for only then.
  void markSpecialOfferCompleted(bool showLastChanceCallout);
  int getSpecialWumbleOfferDuration() const;
  std::string getTimeLeftForSpecialWumbleOffer(bool isFirstTimeShow) const;

  const std::vector<std::string>& previousOffers() const { return previousOffers_; }
  const std::optional<std::string>& specialOfferAwards() const { return specialOfferAwards_; }
  const std::vector<std::string>& specialOffersFinished() const { return specialOffersFinished_; }
  KTimer& offerTimer() { return *offerTimer_; }
  KTimer* specialWumbleOfferTimer() const { return specialWumbleOfferTimer_.get(); }
  std::int32_t starterPackShows() const { return starterPackShows_; }
  bool needsNewItem() const { return needsNewItem_; }
  std::int32_t lastViewedDayInt() const { return lastViewedDayInt_; }
  bool wasViewedThisSession() const { return wasViewedThisSession_; }
  bool hasPurchaseSpecialOfferThisSession() const { return hasPurchaseSpecialOfferThisSession_; }

 protected:
  void onDestroy() override;

 private:
  void markViewed();
  // Fixes the random contents of the offer once per pick and puts them on the item.
  const EconomyItem* processItem(const EconomyItem* item);
  void resetRotation();
  void startWumbleTimer(float elapsedSeconds);

  std::vector<std::string> previousOffers_;
  std::unique_ptr<KTimer> offerTimer_;
  std::int32_t starterPackShows_ = 0;
  bool needsNewItem_ = true;
  std::optional<std::string> specialOfferAwards_;
  std::int32_t lastViewedDayInt_ = 0;
  bool wasViewedThisSession_ = false;
  bool hasPurchaseSpecialOfferThisSession_ = false;
  std::unique_ptr<KTimer> specialWumbleOfferTimer_;
  std::vector<std::string> specialOffersFinished_;
  bool hasBooted_ = false;
  std::optional<Signal<>::Connection> awayConnection_;
};

}  // namespace carom
