/*
 * Builds the world picker: a modal panel with a titled card, a scroll area and a close button. The
 * row is registered as a template; build puts one into the list and gives it to CompassPanel as
 * FirstMapArea, from which bootstrap copies the rows for further worlds. The click handler of a
 * row goes through a Ref, so a press does nothing once its CompassPanelButton is gone.
 */
#include "meta/compass/CompassPanelBuilder.h"

#include "meta/compass/CompassPanel.h"
#include "meta/compass/CompassPanelButton.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

constexpr float kButtonWidth = 800.0f;
constexpr float kButtonHeight = 200.0f;

// CompassPanelButton sits on the root and the Button on the child face, which is why CompassPanel
// finds the Button through getComponentInChildren.
void buildWorldButton(GameObject& root) {
  RectTransform* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {kButtonWidth, kButtonHeight};
  auto* button = root.addComponent<CompassPanelButton>();
  // A plain face: the world's texts need the whole width, which the stretched button art would not give.
  RectTransform* faceRect = RectTransform::create("MapButton", root.transform());
  faceRect->sizeDelta = {kButtonWidth, kButtonHeight};
  faceRect->gameObject()->addComponent<Image>()->color = PanelStyle::kTeal;
  auto* press = faceRect->gameObject()->addComponent<Button>();
  Transform* face = faceRect->transform();
  // The texts share the 800 width: name and first level span -380 to 140 and the stars 150 to 390,
  // so they do not overlap.
  button->worldName = Ref<Text>(
      PanelStyle::label("WorldName", face, {520, 90}, {-120, 40}, PanelStyle::kBodySize, PanelStyle::kWhite));
  button->firstLevelNumber = Ref<Text>(
      PanelStyle::label("FirstLevel", face, {520, 70}, {-120, -50}, PanelStyle::kButtonLabelSize, PanelStyle::kCream));
  button->starCount = Ref<Text>(
      PanelStyle::label("Stars", face, {240, 90}, {270, 0}, PanelStyle::kBodySize, PanelStyle::kGold));
  press->onClick().connect([target = Ref<CompassPanelButton>(button)] {
    if (CompassPanelButton* pressed = target.get()) pressed->mapButtonWasPressed();
  });
}

}  // namespace

CompassPanel* CompassPanelBuilder::build(Transform* interfaceRoot) {
  // Registered before instantiate needs it below, and only if an earlier build has not done so.
  if (!Templates::contains(kButtonTemplate)) Templates::add(kButtonTemplate, buildWorldButton);
  RectTransform* rect = PanelStyle::fullScreen(CompassPanel::kPanelName, interfaceRoot);
  rect->gameObject()->addComponent<PanelMover>()->panelIsModal = true;
  PanelStyle::backdrop(rect->transform());
  RectTransform* card = RectTransform::create("Card", rect->transform());
  card->sizeDelta = {PanelStyle::kCardWidth + 60.0f, 1500};
  card->gameObject()->addComponent<Image>()->color = PanelStyle::kCream;
  PanelStyle::label("Title", card->transform(), {800, 120}, {0, 640}, PanelStyle::kTitleSize, PanelStyle::kInk)
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "compass_title";
  // The list hangs from the top of its view: an anchored y of minus half its height shows its top.
  RectTransform* view = RectTransform::create("ScrollView", card->transform());
  view->sizeDelta = {kButtonWidth, 1100};
  view->setAnchoredPosition({0, 20});
  RectTransform* content = RectTransform::create("ScrollContent", view->transform());
  content->anchorMin = content->anchorMax = {0.5f, 1.0f};
  content->sizeDelta = {kButtonWidth, 1100};
  auto* column = content->gameObject()->addComponent<VerticalLayoutGroup>();
  column->spacing = 24.0f;
  column->childAlignment = TextAnchor::UpperCenter;
  // Control and expansion are off, so the rows keep the 800 by 200 from buildWorldButton. With the
  // spacing of 24, five rows take 5 * 200 + 4 * 24 = 1096, just inside the content's height of
  // 1100.
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  PanelStyle::button("CloseButton", card->transform(), "Close", PanelStyle::kCoral, {0, -640})->onClick().connect([] {
    MenuController::popUI();
  });

  auto* panel = rect->gameObject()->addComponent<CompassPanel>();
  panel->ScrollContentRect = Ref<RectTransform>(content);
  GameObject* first = instantiate(kButtonTemplate, content->transform());
  // Named exactly like the template, so that bootstrap, which swaps a copy's "(Clone)" ending for
  // its index, arrives at this name plus a number.
  first->setName(kButtonTemplate);
  panel->FirstMapArea = Ref<CompassPanelButton>(first->getComponent<CompassPanelButton>());
  return panel;
}

}  // namespace carom
