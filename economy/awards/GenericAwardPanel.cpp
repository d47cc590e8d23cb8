/*
 * Shows an award over an opening box and decides when its coins fly and when it may close.
 * setPanelContext picks the icon, the box art and whether coins are awarded; the move-in animation
 * then bursts the coins, and they fly to the display either after a wait or on a tap. closing_ and
 * coinsFlown_ keep the waiting flight and the tap from both sending the coins.
 */
#include "economy/awards/GenericAwardPanel.h"

#include "economy/awards/AwardCoinExplosion.h"
#include "economy/awards/AwardContext.h"
#include "economy/awards/BoxSwapTrack.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "platform/canvas/Image.h"
#include "platform/core/Time.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr float kCoinFlightDelay = 0.05f;

}  // namespace

void GenericAwardPanel::setPanelContext(const std::any& context) {
  AwardPanelBase::setPanelContext(context);
  closing_ = false;
  // The panel object is built once and shown again, so the marks of the last showing must go.
  coinsFlown_ = false;
  // The base has logged a context of another type.
  const auto* award = std::any_cast<AwardContext>(&context);
  if (award == nullptr) return;
  if (award->iconSvg) {
    if (Image* image = icon.get()) image->sprite = *award->iconSvg;
    isAwardingCoins = false;
  } else {
    for (const IconAsset& asset : svgIconAssets) {
      if (!AsciiCase::equal(asset.name, award->iconName)) continue;
      if (Image* image = icon.get()) image->sprite = PanelStyle::vectorSprite(asset.art);
      break;
    }
    // Without art the award counts as coins even if no asset has the name; the icon then keeps the
    // sprite it had.
    isAwardingCoins = true;
  }
  if (const std::optional<BoxType>& type = award->boxType) {
    for (const Box& box : Boxes) {
      if (box.boxType != *type) continue;
      if (BoxSwapTrack* swapper = SVGSwapper.get()) {
        swapper->closedBoxAsset = box.closedBoxAsset;
        swapper->openBoxAsset = box.openBoxAsset;
        swapper->refresh();
      }
      break;
    }
  }
  // Uses the amount read by the base call above, so that call has to come first.
  if (awardsCoins()) coinExploder->prepareCoinExplosion(amount);
}

bool GenericAwardPanel::awardsCoins() const { return isAwardingCoins && coinExploder; }

void GenericAwardPanel::panelDidMoveIn() {
  canClose = false;
  openedTime = Time::time();
  const Ref<GenericAwardPanel> self(this);
  auto opened = [self] {
    GenericAwardPanel* panel = self.get();
    if (panel == nullptr) return;
    panel->canClose = true;
    // With the template's 0.8 s animation and the default timeForPanel of 2 s, the coins leave on
    // their own about 2.8 s after panelDidMoveIn.
    AnimationHelper::playAfterDelay(panel, panel->timeForPanel, [self] {
      GenericAwardPanel* waited = self.get();
      // A tap during the wait has taken over the flight, so this one stands down.
      if (waited == nullptr || waited->closing_) return;
      if (!waited->awardsCoins()) {
        waited->canClose = true;
        return;
      }
      waited->coinsFlown_ = true;
      waited->coinExploder->lerpCoinsToDisplay(
          [self] {
            if (GenericAwardPanel* flown = self.get()) flown->canClose = true;
          },
          nullptr);
    });
  };
  SimpleAnimator* animation = moveInAnimation.get();
  if (animation == nullptr) {
    opened();
    return;
  }
  animation->goForward(opened);
}

void GenericAwardPanel::panelDidTap() {
  if (closing_) return;
  // Taps are refused only while both hold: the animation is still running and timeForPanel has not
  // passed. The time limit lets the panel close even if the animation never reports its end.
  if (!canClose && Time::time() - openedTime <= timeForPanel) return;
  closing_ = true;
  canClose = false;
  // With no coins left to send, the panel goes at once; otherwise it moves out only when the
  // flight reports its end.
  if (!awardsCoins() || coinsFlown_) {
    moveOut();
    return;
  }
  const Ref<GenericAwardPanel> self(this);
  AnimationHelper::playAfterDelay(this, kCoinFlightDelay, [self] {
    GenericAwardPanel* panel = self.get();
    if (panel == nullptr) return;
    panel->coinsFlown_ = true;
    panel->coinExploder->lerpCoinsToDisplay(
        [self] {
          if (GenericAwardPanel* flown = self.get()) flown->moveOut();
        },
        nullptr);
  });
}

void GenericAwardPanel::burstCoins() {
  if (awardsCoins()) coinExploder->explodeCoins();
}

}  // namespace carom
