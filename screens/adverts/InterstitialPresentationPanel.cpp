/*
 * Runs one interstitial from start to finish inside a panel and reports its result to whoever
 * asked for it. presentInterstitial sends the placement and completion through the menu as a
 * context, setPanelContext stores them, and the advert starts a short delay after the panel has
 * moved in. adDidReturn records the result and either hides the panel or swaps to the view with
 * the starter pack. The stored completion is called from answer, reached when the panel has moved
 * out or when the shop is pressed.
 */
#include "screens/adverts/InterstitialPresentationPanel.h"

#include <utility>

#include "economy/catalogue/EconomyController.h"
#include "economy/store/ShopBundleButton.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "screens/hud/BottomBar.h"
#include "services/adverts/AdNetworkController.h"
#include "services/adverts/InterstitialPresentation.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
void InterstitialPresentationPanel::presentInterstitial(const std::string& placementID,
                                                        Adverts::Completion panelComplete) {
  MenuController::showUI(InterstitialPresentation::kPanelName,
                         InterstitialPresentation{.placementID = placementID, .panelComplete = std::move(panelComplete)});
}

void InterstitialPresentationPanel::setPanelContext(const std::any& context) {
  const InterstitialPresentation* given = contextAs<InterstitialPresentation>(context);
  if (given == nullptr) return;
  placementID = given->placementID;
  completion = given->panelComplete;
}

void InterstitialPresentationPanel::panelWillMoveIn() {
  CloseButton::show(false);
  // Cleared on each showing, so a panel left before the advert returns answers false.
  adDidSucceed = false;
  setActive(preAdStuff, true);
  setActive(postAdStuff, false);
}

void InterstitialPresentationPanel::panelDidMoveIn() {
  const Ref<InterstitialPresentationPanel> self(this);
  AnimationHelper::playAfterDelay(this, kAdvertDelay, [self] {
    InterstitialPresentationPanel* panel = self.get();
    if (panel == nullptr) return;
    AdNetworkController::instance().showInterstitialFromPresentationPanel(panel->placementID, [self](bool success) {
      if (InterstitialPresentationPanel* shown = self.get()) shown->adDidReturn(success);
    });
  });
}

void InterstitialPresentationPanel::adDidReturn(bool success) {
  adDidSucceed = success;
  // With purchases off there is nothing to offer, so the second view is skipped and the panel
  // hides at once.
  if (!EconomyController::areIAPsEnabled()) {
    MenuController::hideUI(InterstitialPresentation::kPanelName);
    return;
  }
  setActive(preAdStuff, false);
  setActive(postAdStuff, true);
  CloseButton::show(true);
  tryShowStarterPack();
}

void InterstitialPresentationPanel::tryShowStarterPack() {
  ShopBundleButton* pack = starterPack.get();
  if (pack == nullptr) return;
  const EconomyItem* item = EconomyController::getActiveStarterPack();
  KDebug::Log("starterPackItem " + (item ? item->itemID : std::string("null")));
  if (item == nullptr) {
    pack->gameObject()->setActive(false);
    return;
  }
  pack->theItem = item;
  pack->resetDisplay();
  pack->gameObject()->setActive(true);
}

void InterstitialPresentationPanel::panelWillMoveOut() { CloseButton::show(false); }

void InterstitialPresentationPanel::panelDidMoveOut() { answer(); }

void InterstitialPresentationPanel::shopWasPressed() {
  // Answers before the shop opens; a later call from panelDidMoveOut then finds no completion and
  // does nothing.
  answer();
  if (BottomBar* bar = BottomBar::bar()) bar->shopButtonWasPressed();
}

void InterstitialPresentationPanel::answer() {
  // The field is emptied before the call, so the completion runs once even if it leads back here.
  const Adverts::Completion done = std::exchange(completion, nullptr);
  if (done) done(adDidSucceed);
}

}  // namespace carom
