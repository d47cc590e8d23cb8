#include "economy/shop/MiniShopPanel.h"

#include "economy/catalogue/EconomyController.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/shop/ShopItemGroups.h"
#include "economy/store/ShopBundleButton.h"
#include "economy/store/ShopButton.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

const EconomyItem* viewedOffer() {
  SpecialOfferController* offers = SpecialOfferController::instance();
  if (offers == nullptr) return nullptr;
  const EconomyItem* offer = offers->itemToShow();
  SpecialOfferController::specialOfferWasViewed();
  return offer;
}

}  // namespace

void MiniShopPanel::showMiniShop() { MenuController::showUI(kPanelName); }

void MiniShopPanel::awake() {
  addMessageHandler(ShopButton::kTransactionMessage, &MiniShopPanel::closeMiniShop);
}

void MiniShopPanel::installCloseHandler() {
  const Ref<MiniShopPanel> self(this);
  CloseButton::show(true);
  if (CloseButton* close = CloseButton::instance()) {
    close->closeButtonHandler = [self] {
      if (MiniShopPanel* panel = self.get()) panel->closeMiniShop();
    };
  }
}

void MiniShopPanel::removeCloseHandler() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
}

void MiniShopPanel::panelWillMoveIn() {
  installCloseHandler();
  updateShopItems();
  startRoutine(centreList());
}

void MiniShopPanel::panelWillReShow() { installCloseHandler(); }

void MiniShopPanel::panelWillMoveOut() { removeCloseHandler(); }

void MiniShopPanel::updateShopItems() {
  pools_.create(firstPromotedButton.get(), firstNormalButton.get(), firstJustCoinsButton.get());
  pools_.reset();
  const EconomyController* economy = EconomyController::instance();
  if (economy == nullptr) return;
  pools_.fill(ShopItemGroups::miniShop(economy->catalogueItems(), SpecialOfferController::areSpecialOffersEnabled(),
                                       viewedOffer),
              true);
}

Routine MiniShopPanel::centreList() {
  co_await nextFrame();
  if (RectTransform* content = scrollRect.get()) {
    const Vector2 at = content->anchoredPosition();
    content->setAnchoredPosition({at.x, -content->rect().height / 2.0f});
  }
}

void MiniShopPanel::closeMiniShop() {
  removeCloseHandler();
  MenuController::popUI();
}

}  // namespace carom
