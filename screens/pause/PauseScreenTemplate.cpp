#include "screens/pause/PauseScreenTemplate.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "screens/neighbours/ScreenCards.h"
#include "screens/pause/PausePanel.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

void buildPausePanel(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, {900, 1080}, true);
  auto* panel = root.addComponent<PausePanel>();
  // A tap past the card resumes, once the card is in.
  Button* background = root.transform()->find("Backdrop")->gameObject()->addComponent<Button>();
  ScreenCards::bind(background, panel, &PausePanel::resumeButtonWasPressed);
  panel->panelBackgroundButton = Ref<Button>(background);

  Transform* at = card->transform();
  ScreenCards::boldLabel("Title", at, {820, 140}, {0, 420}, 96, "Paused")->color = PanelStyle::kTeal;
  PanelStyle::art("Icon", at, "ui_pause", {220, 220}, {0, 220})->raycastTarget = false;
  ScreenCards::bind(PanelStyle::button("Resume", at, "Resume", PanelStyle::kTeal, {0, 20}), panel,
                    &PausePanel::resumeButtonWasPressed);
  Button* control = PanelStyle::button("Control", at, "", PanelStyle::kGold, {0, -160});
  control->gameObject()->getComponent<RectTransform>()->sizeDelta = {520, 140};
  ScreenCards::bind(control, panel, &PausePanel::controlButtonWasPressed);
  panel->controlButton = Ref<GameObject>(control->gameObject());
  panel->controlLabel = Ref<Text>(control->gameObject()->getComponentInChildren<Text>());
  Button* exit = PanelStyle::button("Exit", at, "Leave level", PanelStyle::kCoral, {0, -340});
  exit->gameObject()->getComponent<RectTransform>()->sizeDelta = {440, 140};
  ScreenCards::bind(exit, panel, &PausePanel::mainMenuButtonWasPressed);
  panel->backToMainButton = Ref<GameObject>(exit->gameObject());
}

}  // namespace

void PauseScreenTemplate::registerAll() { Templates::add(PausePanel::kPanelName, buildPausePanel); }

}  // namespace carom
