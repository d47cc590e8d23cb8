#pragma once

#include <any>
#include <functional>

#include "platform/canvas/Button.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "playfield/director/services/ResultPanelContexts.h"
#include "screens/continue/ContinueObjectiveDisplay.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// The continue screen (panel "ContinuePanel"): play on for coins, or for all the coins held plus
// a rewarded advert when a little short; short of coins the mini shop opens and the purchase is
// tried again when the panel shows again. Closing ends the level as lost.
class ContinuePanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "ContinuePanel";
  using Context = ContinuePanelContext;

  Ref<ContinueObjectiveDisplay> objectiveDisplay;
  Ref<Text> continueHeader;
  Ref<GameObject> continueButton;
  Ref<Text> continueCostText;
  Ref<GameObject> continueWithAdButton;
  Ref<Text> continueWithAdCostText;
  Ref<Button> actualContinueButton;
  int continueCost = 0;
  std::function<void()> returnFromShopAction;

  static void showContinuePanel(int continueCost, bool isLastContinue);

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelWillReShow() override;
  void panelWillMoveOut() override;
  void continueWasPressed();
  void continueWithAdWasPressed();
  void cancelWasPressed();
  void determineWhichContinueButtonToShow();
  // Spends the cost and continues; false with nothing changed when the coins do not suffice.
  bool tryBuyContinue();

 private:
  void installCloseAction();
  void continueAfterPayment();
};

}  // namespace carom
