/*
 * Builds the pause card and wires it to a PausePanel placed on the root. Button presses go to
 * methods of that panel, and the objects it later hides, relabels or disables are handed to it as
 * references. registerAll ties the builder to the name the panel is known by.
 */
#include "screens/pause/PauseScreenTemplate.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "ui/panels/ScreenCards.h"
#include "screens/pause/PausePanel.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

void buildPausePanel(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, {760, 1100}, true);
  auto* panel = root.addComponent<PausePanel>();
  // A tap past the card resumes, once the card is in.
  Button* background = root.transform()->find("Backdrop")->gameObject()->addComponent<Button>();
  // The backdrop and the Resume button share one handler, so both leave the screen by the same
  // path.
  ScreenCards::bind(background, panel, &PausePanel::resumeButtonWasPressed);
  panel->panelBackgroundButton = Ref<Button>(background);

  Transform* at = card->transform();
  Text* title = ScreenCards::boldLabel("Title", at, {700, 140}, {0, 400}, 96, "");
  title->color = PanelStyle::kTeal;
  title->gameObject()->addComponent<LocalizedUIText>()->key = "pause_title";
  PanelStyle::art("Icon", at, "ui_pause", {220, 220}, {0, 210})->raycastTarget = false;
  ScreenCards::bind(PanelStyle::button("Resume", at, "Resume", PanelStyle::kTeal, {0, 10}), panel,
                    &PausePanel::resumeButtonWasPressed);
  // The caption starts blank because PausePanel::updateControlButton writes it, from the current
  // aiming style, whenever the panel moves in.
  Button* control = PanelStyle::button("Control", at, "", PanelStyle::kGold, {0, -170});
  ScreenCards::bind(control, panel, &PausePanel::controlButtonWasPressed);
  panel->controlButton = Ref<GameObject>(control->gameObject());
  Text* controlText = control->gameObject()->getComponentInChildren<Text>(true);
  // "Aim: pull back" fits the pill a size down.
  controlText->fontSize = 42;
  panel->controlLabel = Ref<Text>(controlText);
  Button* exit = PanelStyle::button("Exit", at, "Leave", PanelStyle::kCoral, {0, -340});
  ScreenCards::bind(exit, panel, &PausePanel::mainMenuButtonWasPressed);
  // The panel needs the whole object, not just the Button, since it hides the exit until the
  // first-level tutorial is complete.
  panel->backToMainButton = Ref<GameObject>(exit->gameObject());
}

}  // namespace

void PauseScreenTemplate::registerAll() { Templates::add(PausePanel::kPanelName, buildPausePanel); }

}  // namespace carom
