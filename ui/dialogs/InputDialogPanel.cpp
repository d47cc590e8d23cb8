/*
 * Asks for a line of text through the menu controller and hands the text, or a cancel, back to the
 * caller. showInputDialog() packs wording and actions into a Context, and setPanelContext() fills
 * the panel from it. Unlike in AreYouSurePopup, a press runs the action first and closes the
 * dialog afterwards, which is why close() has to look at what is on top.
 */
#include "ui/dialogs/InputDialogPanel.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMover.h"

namespace carom {
void InputDialogPanel::showInputDialog(const std::string& content, const std::string& yesLabel,
                                       const std::string& noLabel, SuccessAction success, CancelAction cancel) {
  MenuController::showUI(kPanelName, Context{.content = content,
                                             .yesButton = yesLabel,
                                             .noButton = noLabel,
                                             .successAction = std::move(success),
                                             .cancelAction = std::move(cancel)});
}

void InputDialogPanel::setPanelContext(const std::any& context) {
  const Context* question = contextAs<Context>(context);
  if (!question) return;
  if (Text* text = content.get()) text->text = question->content;
  if (Text* text = yesButtonLabel.get()) text->text = question->yesButton;
  if (Text* text = noButtonLabel.get()) text->text = question->noButton;
  // Empties the field, or text typed for an earlier question could stand in this one.
  if (InputField* field = inputField.get()) field->setText("");
  completionAction = question->successAction;
  failAction = question->cancelAction;
}

void InputDialogPanel::yesWasPressed() {
  const InputField* field = inputField.get();
  // The text is passed on unchecked, so the action must cope with an empty one. It also gets an
  // empty text when there is no field.
  if (completionAction) completionAction(field ? field->text() : std::string());
  close();
}

void InputDialogPanel::cancelWasPressed() {
  if (failAction) failAction();
  close();
}

// Pops the dialog when it is on top; when the action put a panel above it, that panel stays and
// only the dialog leaves.
void InputDialogPanel::close() {
  const MenuController* menu = MenuController::instance();
  PanelMover* own = gameObject()->getComponent<PanelMover>();
  // Without a menu or a mover of its own the dialog cannot tell whether it is on top, and falls
  // back to popping.
  if (menu && own && menu->topPanel() != own) {
    MenuController::hideUI(own);
    return;
  }
  MenuController::popUI();
}

}  // namespace carom
