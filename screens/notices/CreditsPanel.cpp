/*
 * Fills the placeholders of the localized credits text just before the panel comes into view, then
 * resets the scroll position. The finished text stays in the Text component, so a later change of
 * language or input kind does not show.
 */
#include "screens/notices/CreditsPanel.h"

#include "engine/config/EnvironmentController.h"
#include "foundation/state/GameStateController.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Text.h"
#include "ui/controller/ControllerSupportManager.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

const char* inputKindName() {
  const ControllerSupportManager* input = ControllerSupportManager::instance();
  // Without a manager the input counts as touch.
  switch (input ? input->LastInputType : ControllerSupportManager::InputType::Touch) {
    case ControllerSupportManager::InputType::Touch: return "Touch";
    case ControllerSupportManager::InputType::Mouse: return "Mouse";
    case ControllerSupportManager::InputType::Keyboard: return "Keyboard";
    case ControllerSupportManager::InputType::Controller: return "Controller";
  }
  return "Touch";
}

void replaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
  // The search resumes after the inserted value, so a value that itself contains the placeholder
  // is not replaced again and the loop ends.
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

}  // namespace

void CreditsPanel::panelWillMoveIn() {
  // The flag is set only after a fill, so a showing without a text component leaves the work to a
  // later one.
  if (Text* text = creditsText.get(); text != nullptr && !hasReplaced) {
    std::string credits = LocalizedTextLookup::stringForKey(creditsAsset);
    replaceAll(credits, "<1>", EnvironmentController::instance().stringForKey("bundleversion"));
    const bool clockTampered = GameStateController::playerBoolForKey("time_clshen", false);
    // A player on a mouse gets "Mouse", or "Mouse ts" when the stored flag is set.
    replaceAll(credits, "<2>", std::string(inputKindName()) + (clockTampered ? " ts" : ""));
    text->text = credits;
    hasReplaced = true;
  }
  if (ScrollRect* scroll = scrollRect.get()) scroll->setVerticalNormalizedPosition(1.0f);
}

}  // namespace carom
