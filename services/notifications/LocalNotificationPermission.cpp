/*
 * Builds the permission panel and turns its three buttons and the shared close button into an
 * answer for LocalNotificationController. Opening passes the completion in through
 * setPanelContext, then panelWillMoveIn takes over the close button. Every answer ends in close,
 * which pops the panel; the completion waits for panelDidMoveOut.
 */
#include "services/notifications/LocalNotificationPermission.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "services/notifications/LocalNotificationController.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// The close button is one shared instance, so a handler set here replaces the previous one and has
// to be removed when the panel leaves.
void setCloseHandler(std::function<void()> handler) {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = std::move(handler);
}

void build(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, {900, 1000}, true);
  card->gameObject()->getComponent<Image>()->sprite = PanelStyle::vectorSprite("ui_card");
  root.addComponent<CloseButtonPanelControl>();
  // The component must exist before the buttons are bound, as each binding targets it.
  auto* panel = root.addComponent<LocalNotificationPermission>();
  Transform* at = card->transform();
  Text* title = PanelStyle::label("Title", at, {760, 130}, {0, 370}, 76, PanelStyle::kTeal);
  title->fontStyle = kFontBold;
  title->gameObject()->addComponent<LocalizedUIText>()->key = "notification_permission_title";
  PanelStyle::label("Message", at, {760, 300}, {0, 160}, PanelStyle::kBodySize, PanelStyle::kInk)
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "notification_permission_message";
  ScreenCards::bind(PanelStyle::button("YesButton", at, "notification_permission_yes", PanelStyle::kTeal, {0, -60}),
                    panel, &LocalNotificationPermission::yesButtonWasPressed);
  ScreenCards::bind(PanelStyle::button("LaterButton", at, "notification_permission_later", PanelStyle::kGold, {0, -210}),
                    panel, &LocalNotificationPermission::maybeButtonWasPressed);
  ScreenCards::bind(PanelStyle::button("NoButton", at, "notification_permission_no", PanelStyle::kCoral, {0, -360}),
                    panel, &LocalNotificationPermission::noButtonWasPressed);
}

}  // namespace

// Uses the same name constant that tryShowPermissionPanel opens, so the two can't drift apart.
void LocalNotificationPermission::registerTemplate() { Templates::add(LocalNotificationController::kPanelName, build); }

void LocalNotificationPermission::setPanelContext(const std::any& context) {
  // A context of another type yields null and leaves the completion as it was.
  if (const auto* action = contextAs<std::function<void()>>(context)) completion = *action;
}

void LocalNotificationPermission::panelWillMoveIn() {
  closing_ = false;
  // The handler sits in the shared button and could outlive this panel, so it holds a Ref and
  // checks it instead of capturing this.
  const Ref<LocalNotificationPermission> self(this);
  setCloseHandler([self] {
    if (LocalNotificationPermission* panel = self.get()) panel->maybeButtonWasPressed();
  });
}

void LocalNotificationPermission::panelDidMoveOut() {
  setCloseHandler(nullptr);
  if (!completion) return;
  // The member is emptied before the call, so a callback that opens the panel again can set a new
  // completion without losing it. The explicit null is needed because a moved-from std::function
  // has an unspecified value.
  const std::function<void()> run = std::move(completion);
  completion = nullptr;
  run();
}

// The closing_ check ignores further taps while the panel moves out, so only the first answer
// counts.
void LocalNotificationPermission::yesButtonWasPressed() {
  if (closing_) return;
  if (LocalNotificationController* controller = LocalNotificationController::instance())
    controller->notificationPermissionWasGiven();
  close();
}

void LocalNotificationPermission::noButtonWasPressed() {
  if (closing_) return;
  if (LocalNotificationController* controller = LocalNotificationController::instance()) controller->userDeclined();
  close();
}

// Records nothing: the controller already saved the prompt date when it showed the panel.
void LocalNotificationPermission::maybeButtonWasPressed() {
  if (closing_) return;
  close();
}

void LocalNotificationPermission::close() {
  // Set before popUI, so that a press arriving during the pop finds the panel already closing and
  // can't pop a second one.
  closing_ = true;
  setCloseHandler(nullptr);
  MenuController::popUI();
}

}  // namespace carom
