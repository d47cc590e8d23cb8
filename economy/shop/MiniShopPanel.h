#pragma once

#include "economy/shop/ShopButtonPools.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class ShopBundleButton;

// The compact shop (panel "MiniShopPanel") a player short of coins is sent to: the items visible
// in it with the current special offer among the promoted ones, in the mini-shop order and look.
// The shared close button and a purchase close it. Main thread only.
class MiniShopPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "MiniShopPanel";

  Ref<RectTransform> scrollRect;
  Ref<ShopBundleButton> firstPromotedButton;
  Ref<ShopBundleButton> firstNormalButton;
  Ref<ShopBundleButton> firstJustCoinsButton;

  static void showMiniShop();

  void panelWillMoveIn() override;
  void panelWillReShow() override;
  void panelWillMoveOut() override;
  void updateShopItems();
  // The close handler and "ShopButtonDidCompleteTransaction".
  void closeMiniShop();
  ShopButtonPools& pools() { return pools_; }

 protected:
  void awake() override;

 private:
  void installCloseHandler();
  void removeCloseHandler();
  Routine centreList();

  ShopButtonPools pools_;
};

}  // namespace carom
