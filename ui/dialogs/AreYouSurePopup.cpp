/*
 * Carries a yes-or-no question through the menu controller to its panel, and the answer back to
 * the caller. showAreYouSure() packs the text key, replacements and actions into a Context,
 * setPanelContext() turns that into the shown text and the stored actions, and a press closes the
 * panel and runs the matching action.
 */
#include "ui/dialogs/AreYouSurePopup.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "ui/localization/LocalizationController.h"
#include "ui/panels/MenuController.h"

namespace carom {
void AreYouSurePopup::showAreYouSure(const std::string& contentKey, std::optional<std::string> replacement1,
                                     std::optional<std::string> replacement2, std::optional<std::string> replacement3,
                                     Action yes, Action no) {
  // Absent replacements become empty text here, so the panel cannot tell the two apart.
  MenuController::showUI(kPanelName, Context{.contentKey = contentKey,
                                             .replacement1 = replacement1.value_or(""),
                                             .replacement2 = replacement2.value_or(""),
                                             .replacement3 = replacement3.value_or(""),
                                             .yes = std::move(yes),
                                             .no = std::move(no)});
}

std::string AreYouSurePopup::questionText(const std::string& contentKey, const Context& context) {
  // A key without a text shows up on the panel by name instead of leaving the question blank.
  std::string text = LocalizationController::stringForKey(contentKey).value_or("NOT FOUND: " + contentKey);
  const std::string* replacements[] = {&context.replacement1, &context.replacement2, &context.replacement3};
  for (int i = 1; i <= 3; ++i) {
    const std::string marker = "<" + std::to_string(i) + ">";
    const std::string& replacement = *replacements[i - 1];
    // The search goes on behind the inserted text, so a replacement that contains its own marker
    // cannot loop for ever. A "<2>" inside the first replacement is still filled in by the second
    // pass.
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + replacement.size())) {
      text.replace(at, marker.size(), replacement);
    }
  }
  return text;
}

void AreYouSurePopup::setPanelContext(const std::any& context) {
  const Context* question = contextAs<Context>(context);
  if (!question) return;
  // The plain text is written only when there is no localized component.
  if (LocalizedUIDynamicText* localized = localizedContent.get()) {
    localized->key = question->contentKey;
    localized->updateReplacements(question->replacement1, question->replacement2, question->replacement3);
  } else if (Text* text = content.get()) {
    text->text = questionText(question->contentKey, *question);
  }
  yesAction = question->yes;
  noAction = question->no;
}

void AreYouSurePopup::yesButtonWasPressed() {
  // The panel is popped before the action runs, so a panel that the action opens is not the one
  // popped. The local copy keeps the running function alive if the action asks another question
  // and setPanelContext() overwrites yesAction.
  const Action action = yesAction;
  MenuController::popUI();
  if (action) action();
}

void AreYouSurePopup::noButtonWasPressed() {
  // Same copy and order as for "yes", for the same reasons.
  const Action action = noAction;
  MenuController::popUI();
  if (action) action();
}

bool AreYouSurePopup::handleBackButton() {
  noButtonWasPressed();
  return true;
}

}  // namespace carom
