/*
 * Runs the demo notice in one of two layouts. The context has to arrive before the panel moves in:
 * it sets unavailablePanel_, and panelWillMoveIn() uses that flag to pick the layout and hide or
 * show the language button.
 */
#include "devtools/widgets/DemoSwitchPanel.h"

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/hud/MainMenu.h"
#include "ui/panels/MenuController.h"

namespace carom {

void DemoSwitchPanel::setPanelContext(const std::any& context) {
  const auto* demo = contextAs<MainMenu::DemoIntroContext>(context);
  // A context of another type, or none, counts as a plain opening, with the language button.
  unavailablePanel_ = demo != nullptr && demo->unavailablePanel;
}

void DemoSwitchPanel::panelWillMoveIn() {
  setActive(languageSelectButton, !unavailablePanel_);
  layOut(unavailablePanel_ ? kWithoutLanguage : kWithLanguage);
  // Cleared after use, so a later opening without a context does not inherit this one's layout.
  unavailablePanel_ = false;
}

void DemoSwitchPanel::layOut(const Layout& layout) {
  const auto placeAt = [](RectTransform* rect, float y) {
    // Only the height changes; x stays as it was built.
    if (rect) rect->setAnchoredPosition({rect->anchoredPosition().x, y});
  };
  if (RectTransform* face = card.get()) face->sizeDelta = {face->sizeDelta.x, layout.cardHeight};
  placeAt(title.get(), layout.titleY);
  if (Text* text = demoText.get()) placeAt(text->gameObject()->getComponent<RectTransform>(), layout.textY);
  if (GameObject* next = continueButton.get()) placeAt(next->getComponent<RectTransform>(), layout.continueY);
}

void DemoSwitchPanel::continueWasPressed() { MenuController::hideUI(kPanelName); }

void DemoSwitchPanel::languageSelectWasPressed() { MenuController::showUI(kLanguagePanel); }

}  // namespace carom
