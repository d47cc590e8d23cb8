#include "ui/dialogs/InputDialogPanel.h"

#include <utility>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMover.h"

namespace carom {
namespace {

template <class T>
T entry(const InputDialogPanel::Context& context, const std::string& key) {
  const auto found = context.find(key);
  if (found == context.end()) return T{};
  const T* value = std::any_cast<T>(&found->second);
  return value ? *value : T{};
}

}  // namespace

void InputDialogPanel::showInputDialog(const std::string& content, const std::string& yesLabel,
                                       const std::string& noLabel, SuccessAction success, CancelAction cancel) {
  Context context{{"content", content},
                  {"yesButton", yesLabel},
                  {"noButton", noLabel},
                  {"successAction", std::move(success)},
                  {"cancelAction", std::move(cancel)}};
  MenuController::showUI(kPanelName, std::move(context));
}

void InputDialogPanel::setPanelContext(const std::any& context) {
  const Context* values = std::any_cast<Context>(&context);
  if (!values) {
    KDebug::LogError("[InputDialogPanel] the panel context is not an input question", gameObject());
    return;
  }
  if (Text* text = content.get()) text->text = entry<std::string>(*values, "content");
  if (Text* text = yesButtonLabel.get()) text->text = entry<std::string>(*values, "yesButton");
  if (Text* text = noButtonLabel.get()) text->text = entry<std::string>(*values, "noButton");
  if (InputField* field = inputField.get()) field->setText("");
  completionAction = entry<SuccessAction>(*values, "successAction");
  failAction = entry<CancelAction>(*values, "cancelAction");
}

void InputDialogPanel::yesWasPressed() {
  const InputField* field = inputField.get();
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
  if (menu && own && menu->topPanel() != own) {
    MenuController::hideUI(own);
    return;
  }
  MenuController::popUI();
}

}  // namespace carom
