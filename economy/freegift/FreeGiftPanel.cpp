/*
 * Runs the free gift from the check whether one is due to the claim and the second pick. Moving in
 * deals the crates and starts the pulse; a tap locks them, draws and grants the gift, and starts
 * the routines that pop the others and bring in the claim banner. The claim then closes the panel
 * or makes the advert offer, and a watched advert runs the move-in steps again on the open panel.
 * isAwardingAdRewardGift and itemsReceivedCount tell the two rounds apart and last until the panel
 * has moved out.
 */
#include "economy/freegift/FreeGiftPanel.h"

#include <charconv>
#include <optional>

#include "economy/rewards/AwardPanelController.h"
#include "engine/collections/ListExtensions.h"
#include "engine/config/EnvironmentController.h"
#include "engine/loot/LootDropTableController.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/StringExtensions.h"
#include "foundation/clock/FreeGiftFeature.h"
#include "foundation/clock/TimeController.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "foundation/state/GameStateController.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "services/adverts/Adverts.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "services/segments/SegmentController.h"
#include "ui/audio/SoundController.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr float kFirstPopSeconds = 0.2f;
constexpr float kPopGapSeconds = 0.05f;


bool advertAvailable() { return Adverts::current().adPlacementIsAvailable(FreeGiftPanel::kSecondGiftPlacement); }

// "id:count" as id and count; a missing id or a count below 1 takes the whole text with count 1.
std::pair<std::string, int> splitGift(const std::string& gift) {
  const std::size_t colon = gift.find(':');
  if (colon == std::string::npos) return {gift, 1};
  const std::string id(StringExtensions::Trim(std::string_view(gift).substr(0, colon)));
  const std::string_view count = StringExtensions::Trim(std::string_view(gift).substr(colon + 1));
  int amount = 0;
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), amount);
  // The whole count has to be a number: "tip:3" gives "tip" and 3, while "tip:3x" is kept as one
  // id with count 1.
  if (error != std::errc() || end != count.data() + count.size()) amount = 0;
  if (id.empty() || amount <= 0) return {gift, 1};
  return {id, amount};
}

void logPostAd(const char* placement) {
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logEventPostAdAction(true, placement);
}

}  // namespace

FreeGiftPanel::FreeGiftPanel() = default;
FreeGiftPanel::~FreeGiftPanel() = default;

bool FreeGiftPanel::isFreeGiftFeatureEnabled() {
  // Off unless the environment turns it on.
  return EnvironmentController::instance().boolForKey("enable free gift in release", false);
}

void FreeGiftPanel::installFeatureCheck() { FreeGiftFeature::setCheck([] { return isFreeGiftFeatureEnabled(); }); }

bool FreeGiftPanel::isEligibleForFreeGift() {
  // Nobody is eligible until the time source is ready, whatever the switch and the unlock say.
  return TrustedTimeSource::current().IsReady() && isFreeGiftFeatureEnabled() &&
         GameStateController::itemIsUnlocked(GameStateLocks::freeGifts);
}

bool FreeGiftPanel::canShowFreeGiftInUI() { return isEligibleForFreeGift() && TimeController::shouldRewardFreeGift(""); }

bool FreeGiftPanel::shouldShowAdOffer() {
  return advertAvailable() && isEligibleForFreeGift() && TimeController::shouldRewardFreeGift(kAdSuffix);
}

void FreeGiftPanel::showFreeGift() { MenuController::showUI(kPanelName); }

void FreeGiftPanel::showFreeGiftAfterAd() {
  Adverts::current().showVideoAdWithWait(kFirstGiftPlacement, nullptr, [](int) {
    // The advert gift is marked as given once the advert succeeds, before a crate is picked. The
    // panel then opens for an ordinary round, since isAwardingAdRewardGift is not set here.
    TimeController::didRewardFreeGift(kAdSuffix);
    logPostAd(kFirstGiftPlacement);
    MenuController::showUI(kPanelName);
  });
}

void FreeGiftPanel::awake() {
  addMessageHandler(FreeGiftCrateButton::kPressMessage, [this](const std::any& argument) {
    // The pointer form of any_cast gives null for an argument of another type, so such a message
    // is ignored.
    if (FreeGiftCrateButton* const* crate = std::any_cast<FreeGiftCrateButton*>(&argument)) crateButtonDidPress(*crate);
  });
}

// Sets up a round, both when the panel opens and when a watched advert earns a second pick, so it
// must leave the advert flag and the gift count alone.
void FreeGiftPanel::panelWillMoveIn() {
  LootDropTableController::instance().resetBag(kLootTable);
  setActive(claimOverlay, false);
  setActive(secondGiftAdButton, false);
  setActive(claimBanner, true);
  setActive(mainBannerParent, true);
  itemCrateCanBePressed = true;
  if (SimpleAnimator* claim = claimAnimator.get()) claim->moveToFront();
  // The pool is made once, from the template crate; later rounds reset it and reuse its crates.
  if (!crateButtonPool_ && templateButton)
    crateButtonPool_ = std::make_unique<TypedObjectPool<FreeGiftCrateButton>>(templateButton.get(), kCrates);
  if (!crateButtonPool_) return;
  crateButtonPool_->reset();
  freeGiftAnimators.clear();
  for (int i = 0; i < kCrates; ++i) {
    FreeGiftCrateButton* crate = crateButtonPool_->nextItem();
    if (crate == nullptr) continue;
    crate->resetButton(i);
    // Moving each crate to the end in turn makes the sibling order, which the grid lays out by,
    // follow the index.
    crate->transform()->setAsLastSibling();
    if (FreeGiftCrateAnimator* animator = crate->animator.get()) freeGiftAnimators.emplace_back(animator);
  }
  // The highlight crate of an earlier pick is kept for reuse, so it has to be hidden here.
  if (FreeGiftCrateButton* highlight = claimHighlightCrate.get()) highlight->gameObject()->setActive(false);
  // Only the list of animators is shuffled: the crates keep their places but start to pulse in a
  // random order.
  ListExtensions::Shuffle(freeGiftAnimators);
  for (const Ref<FreeGiftCrateAnimator>& animator : freeGiftAnimators)
    if (animator) animator->play(FreeGiftCrateAnimator::kIdle);
}

void FreeGiftPanel::panelDidMoveIn() {
  // A second move-in would otherwise leave two pulse routines running over the same crates.
  stopRoutine(pulsing_);
  pulsing_ = startRoutine(pulse());
}

Routine FreeGiftPanel::pulse() {
  for (const Ref<FreeGiftCrateAnimator>& animator : freeGiftAnimators) {
    if (animator) animator->play(FreeGiftCrateAnimator::kPulse);
    // Each crate keeps pulsing once started; with nine of them the last begins after 8 x 0.35 =
    // 2.8 s.
    co_await waitForSeconds(kPulseGapSeconds);
  }
}

void FreeGiftPanel::stopPulse() {
  stopRoutine(pulsing_);
  // Stopping the routine alone would leave the crates already started pulsing, so all are put back
  // to idle.
  for (const Ref<FreeGiftCrateAnimator>& animator : freeGiftAnimators)
    if (animator) animator->play(FreeGiftCrateAnimator::kIdle);
}

void FreeGiftPanel::setCloseShown(bool shown) { CloseButton::show(shown); }

void FreeGiftPanel::updateFreeField() {
  LootDropTableController& loot = LootDropTableController::instance();
  for (int attempt = 0; attempt < kDrawAttempts; ++attempt) {
    const std::string drawn = loot.dropLootFromBag(kLootTable);
    // Availability is asked for the bare id, "tip" for "tip:3", while the full text is what gets
    // expanded.
    const std::string id = drawn.substr(0, drawn.find(':'));
    if (!drawn.empty() && drawn != "none" && AwardPanelController::itemIsAvailable(id)) {
      freeItem = AwardPanelController::expandLootItem(drawn);
      return;
    }
  }
  freeItem = AwardPanelController::lootItemOfLastResort();
}

// Handles the pick in a fixed order: lock the crates, draw the gift, show it, grant it, then
// animate. The gift is granted before any animation runs, so closing the panel early cannot lose
// it.
void FreeGiftPanel::crateButtonDidPress(FreeGiftCrateButton* crate) {
  if (!itemCrateCanBePressed || crate == nullptr || crateButtonPool_ == nullptr) return;
  // Cleared first so that a second tap, even in the same frame, cannot draw another gift; the next
  // round sets it again.
  itemCrateCanBePressed = false;
  for (std::size_t i = 0; i < crateButtonPool_->Count(); ++i)
    if (FreeGiftCrateButton* each = (*crateButtonPool_)[i]) each->canTap = false;
  setCloseShown(false);
  setActive(claimOverlay, true);
  setActive(claimCurrentGiftButton, true);
  stopPulse();

  // Made on the first pick only, under the holder outside the grid, and used again for the second.
  if (!claimHighlightCrate && templateButton && claimCrateParent) {
    claimHighlightCrate = Ref<FreeGiftCrateButton>(instantiate(*templateButton.get(), claimCrateParent.get()));
  }
  FreeGiftCrateButton* highlight = claimHighlightCrate.get();
  if (highlight != nullptr) {
    highlight->resetButton(-1);
    // resetButton has just made the crate tappable, and the highlight must not answer taps; its
    // index -1 marks it as no crate of the grid.
    highlight->canTap = false;
    highlight->gameObject()->setActive(true);
  }

  // One draw serves both crates and the award, so what is shown is what is granted.
  updateFreeField();
  if (highlight != nullptr) highlight->setItem(freeItem, false);
  crate->setItem(freeItem, false);
  const auto [id, amount] = splitGift(freeItem);
  // Counted at the pick, so the claim sees 1 after the first gift and 2 after the advert gift.
  ++itemsReceivedCount;
  // Each round marks its own gift as given: the advert round under kAdSuffix, so that it does not
  // use up the plain one.
  if (isAwardingAdRewardGift) {
    TimeController::didRewardFreeGift(kAdSuffix);
    AwardPanelController::awardItemNoFanfare(id, amount, "free_gift_ad_offer", 0);
    logPostAd(kSecondGiftPlacement);
  } else {
    TimeController::didRewardFreeGift("");
    AwardPanelController::awardItemNoFanfare(id, amount, "free_gift", 0);
    SegmentController::freeGiftDidAward();
  }

  if (FreeGiftCrateAnimator* animator = crate->animator.get()) animator->play(FreeGiftCrateAnimator::kHide);
  if (highlight != nullptr) {
    if (FreeGiftCrateAnimator* animator = highlight->animator.get()) animator->play(FreeGiftCrateAnimator::kReveal);
    // Centres the highlight in its holder, which placeHolderOver then moves over the picked crate.
    highlight->transform()->setLocalPosition({0, 0, 0});
  }
  placeHolderOver(*crate);
  startRoutine(popOthers(Ref<FreeGiftCrateButton>(crate)));
  // With no advert ready the banner waits 2 s, otherwise it comes at once.
  startRoutine(claimBannerIn(advertAvailable() ? 0.0f : 2.0f));
  SoundController::playSoundEvent("UI_Award_Panel_Appear_x1");
}

// The crate and the holder have different parents, so the crate's centre goes through screen space
// into that of the holder's parent. If a transform is missing or the conversion fails, the holder
// stays where it is.
void FreeGiftPanel::placeHolderOver(const FreeGiftCrateButton& crate) {
  Transform* holder = claimCrateParent.get();
  RectTransform* holderRect = holder ? holder->gameObject()->getComponent<RectTransform>() : nullptr;
  const RectTransform* crateRect = crate.gameObject()->getComponent<RectTransform>();
  Transform* parent = holder ? holder->parent() : nullptr;
  const RectTransform* parentRect = parent ? parent->gameObject()->getComponent<RectTransform>() : nullptr;
  Vector2 local;
  if (holderRect == nullptr || crateRect == nullptr || parentRect == nullptr ||
      !parentRect->screenPointToLocalPoint(crateRect->screenRect().center(), local)) {
    return;
  }
  holderRect->setAnchoredPosition(local);
}

// Opens the other crates in index order, the first after 0.2 s and the rest 0.05 s apart, so the
// eighth opens at 0.2 + 7 x 0.05 = 0.55 s. Their contents come from the same bag as the gift but
// are only shown, not granted.
Routine FreeGiftPanel::popOthers(Ref<FreeGiftCrateButton> picked) {
  LootDropTableController& loot = LootDropTableController::instance();
  float delay = kFirstPopSeconds;
  for (std::size_t i = 0; crateButtonPool_ && i < crateButtonPool_->Count(); ++i) {
    if ((*crateButtonPool_)[i] == picked.get()) continue;
    co_await waitForSeconds(delay);
    delay = kPopGapSeconds;
    // Looked up again after the wait: the crate may have gone meanwhile.
    FreeGiftCrateButton* crate = crateButtonPool_ && i < crateButtonPool_->Count() ? (*crateButtonPool_)[i] : nullptr;
    if (crate == nullptr) continue;
    if (FreeGiftCrateAnimator* animator = crate->animator.get()) animator->play(FreeGiftCrateAnimator::kBoingPop);
    crate->setItem(AwardPanelController::expandLootItem(loot.dropLootFromBag(kLootTable)), false);
  }
}

Routine FreeGiftPanel::claimBannerIn(float delay) {
  if (delay > 0.0f) co_await waitForSeconds(delay);
  if (SimpleAnimator* claim = claimAnimator.get()) claim->goForward(nullptr);
}

void FreeGiftPanel::claimButtonWasPressed() {
  NotificationServer::instance().postNotification(kClaimedNotification);
  // A count above 1 means the advert gift has been picked as well, so no further offer is made.
  if (itemsReceivedCount > 1 || !shouldShowAdOffer()) {
    if (SimpleAnimator* claim = claimAnimator.get()) claim->goReverse(nullptr);
    setCloseShown(true);
    if (CloseButton* close = CloseButton::instance()) close->closeButtonWasPressed();
    return;
  }
  setActive(mainBannerParent, false);
  // The callback runs after the banner has slid out; the Ref lets it do nothing if the panel is
  // gone by then.
  const Ref<FreeGiftPanel> self(this);
  const auto offerAdvert = [self] {
    FreeGiftPanel* panel = self.get();
    if (panel == nullptr) return;
    setActive(panel->claimCurrentGiftButton, false);
    setActive(panel->secondGiftAdButton, true);
    setActive(panel->claimBanner, false);
    panel->setCloseShown(true);
    panel->startRoutine(panel->claimBannerIn(advertAvailable() ? 0.0f : 1.0f));
  };
  if (SimpleAnimator* claim = claimAnimator.get()) {
    claim->goReverse(offerAdvert);
  } else {
    offerAdvert();
  }
}

void FreeGiftPanel::adOfferButtonWasPressed() {
  if (SimpleAnimator* claim = claimAnimator.get()) claim->moveToFront();
  setCloseShown(false);
  // If no advert is ready, one gets 2 s to turn up before it is asked for.
  startRoutine(advertAfter(advertAvailable() ? 0.0f : 2.0f));
}

Routine FreeGiftPanel::advertAfter(float delay) {
  if (delay > 0.0f) co_await waitForSeconds(delay);
  const Ref<FreeGiftPanel> self(this);
  Adverts::current().showVideoAdWithWait(
      kSecondGiftPlacement,
      [self] {
        if (FreeGiftPanel* panel = self.get()) panel->showAdOfferVideoAdFailed();
      },
      [self](int) {
        if (FreeGiftPanel* panel = self.get()) panel->showAdOfferSuccess();
      });
}

void FreeGiftPanel::showAdOfferSuccess() {
  // Set before the next pick, which reads it to choose the branch that grants the advert gift.
  isAwardingAdRewardGift = true;
  setCloseShown(false);
  // The panel is already open, so the two move-in steps are called by hand, in their usual order.
  panelWillMoveIn();
  panelDidMoveIn();
}

// The advert flag stays unset, so nothing is granted; the close button returns to let the player
// leave.
void FreeGiftPanel::showAdOfferVideoAdFailed() {
  if (SimpleAnimator* claim = claimAnimator.get()) claim->goForward(nullptr);
  setCloseShown(true);
}

// The round state is cleared here and not on moving in, because the second pick moves in again and
// would lose it.
void FreeGiftPanel::panelDidMoveOut() {
  isAwardingAdRewardGift = false;
  itemsReceivedCount = 0;
}

}  // namespace carom
