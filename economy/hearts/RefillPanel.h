#pragma once

#include <functional>

#include "economy/hearts/LifeDisplayBar.h"
#include "economy/store/ShopBundleButton.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// The panel that opens when the player tries to play without hearts (panel "RefillPanel"): a
// free first refill, or a refill for coins with the starter pack or a refill advert beside it.
class RefillPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "RefillPanel";

  Ref<Text> priceText;
  Ref<LifeDisplayBar> lifeBar;
  Ref<GameObject> refillNow;
  Ref<GameObject> refillFirstTime;
  Ref<GameObject> adRefillParent;
  // May be absent.
  Ref<ShopBundleButton> starterPack;
  Ref<Button> refillButton;
  std::function<void()> returnFromShopAction;
  int price = 0;

  // Configuration "first heart refill is free" (default false).
  static bool firstRefillIsFree();

  void panelWillMoveIn() override;
  void panelWillReShow() override;
  void panelWillMoveOut() override;
  void buyButtonWasPressed();
  void adLifeButtonWasPressed();
  bool tryShowStarterPack();
  bool tryBuyLivesRefill();
};

}  // namespace carom
