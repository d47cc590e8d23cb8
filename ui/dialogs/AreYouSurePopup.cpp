#include "ui/dialogs/AreYouSurePopup.h"

#include <utility>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "ui/localization/LocalizationController.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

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
  std::string text = LocalizationController::stringForKey(contentKey).value_or("NOT FOUND: " + contentKey);
  for (int i = 1; i <= 3; ++i) {
    const std::string marker = "<" + std::to_string(i) + ">";
    const std::string replacement = entry<std::string>(context, "replacement" + std::to_string(i));
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + replacement.size())) {
      text.replace(at, marker.size(), replacement);
    }
  }
  return text;
}

void AreYouSurePopup::setPanelContext(const std::any& context) {
  const Context* values = std::any_cast<Context>(&context);
  if (!values) {
    KDebug::LogError("[AreYouSurePopup] the panel context is not a question", gameObject());
    return;
  }
  const std::string key = entry<std::string>(*values, "contentkey");
  if (LocalizedUIDynamicText* localized = localizedContent.get()) {
    localized->key = key;
    localized->updateReplacements(entry<std::string>(*values, "replacement1"),
                                  entry<std::string>(*values, "replacement2"),
                                  entry<std::string>(*values, "replacement3"));
  } else if (Text* text = content.get()) {
    text->text = questionText(key, *values);
  }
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
