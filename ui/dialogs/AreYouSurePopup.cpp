#include "ui/dialogs/AreYouSurePopup.h"

#include <utility>

#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMessages.h"

namespace carom {
namespace {

// The English texts of the questions the framework itself asks; other keys show as written.
std::string textForKey(const std::string& key) {
  static const std::map<std::string, std::string> texts{{"menu_label_quit_confirm", "Leave the game for now?"}};
  const auto found = texts.find(AsciiCase::toLower(key));
  return found == texts.end() ? key : found->second;
}

template <class T>
T entry(const AreYouSurePopup::Context& context, const std::string& key) {
  const auto found = context.find(key);
  if (found == context.end()) return T{};
  const T* value = std::any_cast<T>(&found->second);
  return value ? *value : T{};
}

}  // namespace

void AreYouSurePopup::showAreYouSure(const std::string& contentKey, std::optional<std::string> replacement1,
                                     std::optional<std::string> replacement2, std::optional<std::string> replacement3,
                                     Action yes, Action no) {
  Context context{{"contentkey", contentKey}, {"yes", std::move(yes)}, {"no", std::move(no)}};
  if (replacement1) context["replacement1"] = *replacement1;
  if (replacement2) context["replacement2"] = *replacement2;
  if (replacement3) context["replacement3"] = *replacement3;
  MenuController::showUI(kPanelName, std::move(context));
}

std::string AreYouSurePopup::questionText(const std::string& contentKey, const Context& context) {
  std::string text = textForKey(contentKey);
  for (int i = 1; i <= 3; ++i) {
    const std::string marker = "<" + std::to_string(i) + ">";
    const std::string replacement = entry<std::string>(context, "replacement" + std::to_string(i));
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + replacement.size())) {
      text.replace(at, marker.size(), replacement);
    }
  }
  return text;
}

void AreYouSurePopup::awake() {
  addMessageHandler(PanelMessages::setPanelContext, [this](const std::any& context) { setPanelContext(context); });
}

void AreYouSurePopup::setPanelContext(const std::any& context) {
  const Context* values = std::any_cast<Context>(&context);
  if (!values) {
    KDebug::LogError("[AreYouSurePopup] the panel context is not a question", gameObject());
    return;
  }
  if (Text* text = content.get()) text->text = questionText(entry<std::string>(*values, "contentkey"), *values);
  yesAction = entry<Action>(*values, "yes");
  noAction = entry<Action>(*values, "no");
}

void AreYouSurePopup::yesButtonWasPressed() {
  const Action action = yesAction;
  MenuController::popUI();
  if (action) action();
}

void AreYouSurePopup::noButtonWasPressed() {
  const Action action = noAction;
  MenuController::popUI();
  if (action) action();
}

bool AreYouSurePopup::handleBackButton() {
  noButtonWasPressed();
  return true;
}

}  // namespace carom
