/*
 * Builds the rating panel and turns its buttons into calls on RateMeController. registerTemplate
 * has to run before the panel can be shown by name. While the panel is up, the shared close
 * button's handler points at the decline path; each answer clears that handler first and ends by
 * clearing the menus to the main group.
 */
#include "services/prompts/RateOurGamePanel.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "services/prompts/RateMeController.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// The close button is shared, so the handler set here replaces the one before it; nullptr removes
// it. Without a close button the call does nothing.
void setCloseHandler(std::function<void()> handler) {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = std::move(handler);
}

void build(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, {900, 1000}, true);
  card->gameObject()->getComponent<Image>()->sprite = PanelStyle::vectorSprite("ui_card");
  root.addComponent<CloseButtonPanelControl>();
  // The panel component has to exist before the buttons below are bound to its methods.
  auto* panel = root.addComponent<RateOurGamePanel>();
  Transform* at = card->transform();
  Text* title = PanelStyle::label("Title", at, {760, 130}, {0, 340}, 80, PanelStyle::kTeal);
  title->fontStyle = kFontBold;
  title->gameObject()->addComponent<LocalizedUIText>()->key = "rate_me_title";
  // The stars are decoration, so they are kept from catching touches.
  PanelStyle::art("Stars", at, "rate_me_stars", {520, 160}, {0, 170})->raycastTarget = false;
  PanelStyle::label("Message", at, {760, 240}, {0, -20}, PanelStyle::kBodySize, PanelStyle::kInk)
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "rate_me_message";
  ScreenCards::bind(PanelStyle::button("RateButton", at, "rate_me_rate", PanelStyle::kTeal, {0, -220}), panel,
                    &RateOurGamePanel::ConfirmRateButtonPressed);
  ScreenCards::bind(PanelStyle::button("noButton", at, "rate_me_no", PanelStyle::kCoral, {-190, -375}), panel,
                    &RateOurGamePanel::DeclineRateButtonPressed);
  ScreenCards::bind(PanelStyle::button("LaterButton", at, "rate_me_later", PanelStyle::kGold, {190, -375}), panel,
                    &RateOurGamePanel::laterButtonWasPressed);
}

}  // namespace

void RateOurGamePanel::registerTemplate() { Templates::add(RateMeController::kPanelName, build); }

void RateOurGamePanel::panelWillMoveIn() {
  // The handler is held by the close button, not by this panel, so it goes through a Ref and does
  // nothing once the panel is gone.
  const Ref<RateOurGamePanel> self(this);
  setCloseHandler([self] {
    if (RateOurGamePanel* panel = self.get()) panel->DeclineRateButtonPressed();
  });
}

void RateOurGamePanel::panelDidMoveOut() { setCloseHandler(nullptr); }

void RateOurGamePanel::ConfirmRateButtonPressed() {
  setCloseHandler(nullptr);
  // The owed reward must be saved before the review page takes the player out of the game, because
  // the return from the pause is what pays it.
  if (RateMeController* controller = RateMeController::instance()) controller->userAgreedToRate();
  RateMeController::showRateMeSite();
  MenuController::clearToMain();
}

void RateOurGamePanel::DeclineRateButtonPressed() {
  setCloseHandler(nullptr);
  if (RateMeController* controller = RateMeController::instance()) controller->userDeclined();
  MenuController::clearToMain();
}

// The prompt was recorded as it showed, so the next one waits for its level and its hours.
void RateOurGamePanel::laterButtonWasPressed() {
  setCloseHandler(nullptr);
  MenuController::clearToMain();
}

}  // namespace carom
