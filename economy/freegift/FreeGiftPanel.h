#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/freegift/FreeGiftCrateButton.h"
#include "engine/collections/TypedObjectPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// The daily free gift (panel "FreeGiftPanel"): nine crates pulse one after another; the one the
// player taps reveals the gift, granted at once, and the others pop open with what they would have
// held. The claim button closes the panel, or offers a second pick for a rewarded advert when one is
// available and the advert gift is due too (with no advert network the offer never shows). Gifts
// come from the loot table "freegift_loot_drop" drawn as a bag. Main thread only.
class FreeGiftPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "FreeGiftPanel";
  static constexpr const char* kLootTable = "freegift_loot_drop";
  static constexpr const char* kAdSuffix = "ad_offer";
  static constexpr const char* kClaimedNotification = "FreeDailyGiftClaimed";
  static constexpr const char* kSecondGiftPlacement = "adPlacement_rewardedVideo_secondDaily";
  static constexpr const char* kFirstGiftPlacement = "adPlacement_rewardedVideo_firstDaily";
  static constexpr int kCrates = 9;
  static constexpr int kDrawAttempts = 10;
  static constexpr float kPulseGapSeconds = 0.35f;

  Ref<FreeGiftCrateButton> templateButton;
  Ref<SimpleAnimator> claimAnimator;
  Ref<GameObject> claimOverlay;
  Ref<Transform> claimCrateParent;
  Ref<GameObject> secondGiftAdButton;
  Ref<GameObject> claimCurrentGiftButton;
  Ref<GameObject> mainBannerParent;
  Ref<GameObject> claimBanner;
  Ref<FreeGiftCrateButton> claimHighlightCrate;
  std::vector<Ref<FreeGiftCrateAnimator>> freeGiftAnimators;
  std::string freeItem;
  bool itemCrateCanBePressed = false;
  bool isAwardingAdRewardGift = false;
  int itemsReceivedCount = 0;

  FreeGiftPanel();
  ~FreeGiftPanel() override;

  // --- Whether a gift may be offered (the game clock, the map screen).
  static bool isFreeGiftFeatureEnabled();
  static bool isEligibleForFreeGift();
  static bool canShowFreeGiftInUI();
  static bool shouldShowAdOffer();
  // Installs the feature switch the game clock asks; the handle's owner keeps it.
  static void installFeatureCheck();

  static void showFreeGift();
  static void showFreeGiftAfterAd();

  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelDidMoveOut() override;
  void crateButtonDidPress(FreeGiftCrateButton* crate);
  void claimButtonWasPressed();
  void adOfferButtonWasPressed();
  void showAdOfferSuccess();
  void showAdOfferVideoAdFailed();
  // Draws the gift: the first of up to ten draws that can be granted now, expanded; else the item
  // of last resort.
  void updateFreeField();
  TypedObjectPool<FreeGiftCrateButton>* crateButtonPool() { return crateButtonPool_.get(); }

 protected:
  void awake() override;

 private:
  Routine pulse();
  Routine popOthers(Ref<FreeGiftCrateButton> picked);
  Routine claimBannerIn(float delay);
  Routine advertAfter(float delay);
  void stopPulse();
  // The highlight crate's holder goes over the picked crate.
  void placeHolderOver(const FreeGiftCrateButton& crate);
  void setCloseShown(bool shown);

  std::unique_ptr<TypedObjectPool<FreeGiftCrateButton>> crateButtonPool_;
  RoutineHandle pulsing_;
};

}  // namespace carom
