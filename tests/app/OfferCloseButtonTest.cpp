#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "economy/hearts/RefillPanel.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "playfield/aim/DragInput.h"
#include "playfield/powerups/BuyPowerupPanel.h"
#include "playfield/powerups/PowerupController.h"
#include "tests/app/PlayableGame.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

using OfferCloseButtonTest = PlayableGame;

// The close button shows over the offer and a tap on it lands on it, not on the offer's backdrop.
bool closeButtonReachable() {
  GameObject* close = CloseButton::instance()->closeButton.get();
  if (close == nullptr || !close->activeInHierarchy()) return false;
  const Vector2 centre = close->getComponent<RectTransform>()->screenRect().center();
  return InputSystem::current()->raycast(centre) == close;
}

// A player short of coins leaves the out-of-hearts and buy offers by the close button.
TEST_F(OfferCloseButtonTest, TheHeartAndPowerupOffersCloseByTheCloseButton) {
  ASSERT_TRUE(bootIntoLevel());
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30));
  struct Case {
    const char* panel;
    std::function<void()> open;
  };
  const Case cases[] = {
      {BuyPowerupPanel::kBuyPanelName,
       [] { BuyPowerupPanel::showBuyPowerupPanel(PowerupController::instance()->getPowerup("mallet")); }},
      {RefillPanel::kPanelName, [] { MenuController::showUI(RefillPanel::kPanelName); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    c.open();
    ASSERT_TRUE(stepSeconds([&c] { return MenuController::panelIsShowing(c.panel); }, 5));
    test.step(kFramesPerSecond);
    ASSERT_TRUE(closeButtonReachable());
    InputSystem::current()->injectClickOn(*CloseButton::instance()->closeButton->getComponent<RectTransform>());
    EXPECT_TRUE(stepSeconds([&c] { return !MenuController::panelIsShowing(c.panel); }, 5));
  }
}

}  // namespace
}  // namespace carom
