#pragma once

#include <any>
#include <functional>
#include <memory>

#include "meta/events/ThreeStageCountdown.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class Button;
class Text;
class ThreeStageProgressBar;
class TimedEventMeta;

// Panel "ThreeStageEventBuyIn": pays a three-stage event's coin fee. Short of coins, the mini shop
// opens once above it and the payment is tried once more when the shop closes. Main thread only.
class ThreeStageEventBuyInPanel : public PanelComponent {
 public:
  static constexpr const char* kCostKey = "three stage event entry coin cost";

  Ref<Text> coinCost;
  Ref<Text> eventTitle;
  Ref<Text> finishesInTimerText;
  Ref<ThreeStageProgressBar> progressBar;
  Ref<Button> buyButton;
  std::shared_ptr<TimedEventMeta> myEvent;
  std::function<void()> returnFromShopAction;

  static int entryCost();

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelWillReShow() override;
  void panelWillMoveOut() override;
  void update() override;
  void buyButtonWasPressed();

 private:
  void trySpendCoins(bool returningFromShop);

  ThreeStageCountdown countdown_;
};

}  // namespace carom
