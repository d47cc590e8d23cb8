/*
 * Builds the dialog panels in code and registers each builder under its panel's name. A builder
 * starts with modalCard(), which equips the root and returns the card, and then hangs its content
 * on that card. The two question dialogs also put their panel component on the root, give it
 * references to the texts it fills later, and connect the buttons to it. The busy panel needs no
 * component of its own.
 */
#include "ui/dialogs/DialogTemplates.h"

#include <initializer_list>

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "ui/animation/SimpleAnimator.h"
#include "platform/canvas/InputField.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/dialogs/InputDialogPanel.h"
#include "ui/dialogs/PleaseWaitPanel.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelSlideTrack.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIDynamicText.h"
#include "ui/text/LocalizedUIText.h"
#include "ui/text/MirrorInRightToLeft.h"

namespace carom {
namespace {

// Read right to left, the answer that comes first stands at the right.
void mirrorForRightToLeft(GameObject& root, std::initializer_list<Button*> buttons) {
  auto* mirror = root.addComponent<MirrorInRightToLeft>();
  // Only the buttons are listed, so the question and the input box are not among the mirrored
  // elements. Each reference is to the rectangle on the button's own object.
  for (Button* button : buttons) mirror->elements.emplace_back(button->gameObject()->getComponent<RectTransform>());
}

// Builds the question panel without its wording: the question arrives with each Context, through
// setPanelContext().
void buildAreYouSure(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 620});
  auto* popup = root.addComponent<AreYouSurePopup>();
  Text* question = PanelStyle::label("Question", card->transform(), {PanelStyle::kCardWidth - 120, 300}, {0, 110},
                                     PanelStyle::kBodySize, PanelStyle::kInk);
  question->fontStyle = kFontBold;
  popup->content = Ref<Text>(question);
  // Both references lead to the same object. The popup prefers the localized one and so leaves the
  // plain text alone.
  popup->localizedContent = Ref<LocalizedUIDynamicText>(question->gameObject()->addComponent<LocalizedUIDynamicText>());
  // The handlers hold this reference instead of the bare pointer and test it at each press, so a
  // press that finds no popup does nothing.
  const Ref<AreYouSurePopup> answer(popup);
  Button* no = PanelStyle::button("No", card->transform(), "No", PanelStyle::kTeal, {-200, -170});
  no->onClick().connect([answer] {
    if (AreYouSurePopup* p = answer.get()) p->noButtonWasPressed();
  });
  Button* yes = PanelStyle::button("Yes", card->transform(), "Yes", PanelStyle::kCoral, {200, -170});
  yes->onClick().connect([answer] {
    if (AreYouSurePopup* p = answer.get()) p->yesButtonWasPressed();
  });
  // "No" is built at the left and "Yes" at the right, the order for reading left to right.
  mirrorForRightToLeft(root, {no, yes});
}

// Builds the text question in the same way as the yes-or-no one, with an input field between the
// question and the buttons.
void buildInputDialog(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 760});
  auto* dialog = root.addComponent<InputDialogPanel>();
  Text* question = PanelStyle::label("Question", card->transform(), {PanelStyle::kCardWidth - 120, 220}, {0, 220},
                                     PanelStyle::kBodySize, PanelStyle::kInk);
  question->fontStyle = kFontBold;
  dialog->content = Ref<Text>(question);
  Image* box = PanelStyle::art("Input", card->transform(), "ui_button", {PanelStyle::kCardWidth - 140, 140}, {0, 20});
  // The field sits on the box image's own object, while the text it types into is a separate label
  // below that object.
  auto* field = box->gameObject()->addComponent<InputField>();
  field->characterLimit = InputDialogPanel::kCharacterLimit;
  field->colors.normalColor = PanelStyle::kWhite;
  field->colors.selectedColor = Rgba::fromHex(0xFFF3C4FF);
  field->textComponent = Ref<Text>(PanelStyle::label("Input Text", box->transform(), {PanelStyle::kCardWidth - 200, 100},
                                                     {0, 4}, PanelStyle::kBodySize, PanelStyle::kInk));
  // The dialog reads the answer from this field and empties it for each new question. Without the
  // reference "Yes" would hand over an empty text.
  dialog->inputField = Ref<InputField>(field);
  const Ref<InputDialogPanel> answer(dialog);
  // Both buttons start with an empty caption, because the caller chooses the wording for each
  // question.
  Button* no = PanelStyle::button("No", card->transform(), "", PanelStyle::kTeal, {-200, -220});
  // PanelStyle::button() returns the button alone, so its caption is looked up among the children.
  // setPanelContext() writes the wording through this reference.
  dialog->noButtonLabel = Ref<Text>(no->gameObject()->getComponentInChildren<Text>(true));
  no->onClick().connect([answer] {
    if (InputDialogPanel* d = answer.get()) d->cancelWasPressed();
  });
  Button* yes = PanelStyle::button("Yes", card->transform(), "", PanelStyle::kCoral, {200, -220});
  dialog->yesButtonLabel = Ref<Text>(yes->gameObject()->getComponentInChildren<Text>(true));
  yes->onClick().connect([answer] {
    if (InputDialogPanel* d = answer.get()) d->yesWasPressed();
  });
  mirrorForRightToLeft(root, {no, yes});
}

// The card gets no button, so the player has nothing on it to close it with. The code that showed
// the panel takes it away with PleaseWaitPanel::hide().
void buildPleaseWait(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {720, 420});
  Text* title =
      PanelStyle::label("Title", card->transform(), {640, 140}, {0, 70}, PanelStyle::kTitleSize, PanelStyle::kInk);
  // The title is given as a text key and not as fixed wording, unlike the button captions above.
  title->gameObject()->addComponent<LocalizedUIText>()->key = "please_wait";
  title->fontStyle = kFontBold;
  PanelStyle::art("Dots", card->transform(), "ui_wait_dots", {240, 80}, {0, -90})->raycastTarget = false;
}

}  // namespace

// Expects a root without these components, since it adds a new one of each. The caller adds its
// content to the returned card and not to the root, so that the content moves with the card.
RectTransform* DialogTemplates::modalCard(GameObject& root, Vector2 cardSize) {
  root.addComponent<RectTransform>()->stretchToParent();
  auto* mover = root.addComponent<PanelMover>();
  mover->panelIsModal = true;
  auto* tween = root.addComponent<SimpleAnimator>();
  // The animator is made for this panel alone, so its duration can be changed without touching
  // other panels.
  tween->duration = kSlideSeconds;
  mover->panelMover = Ref<SimpleAnimator>(tween);
  // The backdrop is made before the card, so as the earlier sibling it is drawn behind it.
  PanelStyle::backdrop(root.transform());
  RectTransform* card = PanelStyle::card(root.transform(), cardSize);
  auto* slide = root.addComponent<PanelSlideTrack>();
  // The slide acts on the card and not on the root, which leaves the backdrop in place while the
  // card moves.
  slide->target = Ref<RectTransform>(card);
  return card;
}

// The names are the same constants that the show calls pass to the menu controller. A new dialog
// needs its line here with the name it is opened by.
void DialogTemplates::registerAll() {
  Templates::add(AreYouSurePopup::kPanelName, buildAreYouSure);
  Templates::add(PleaseWaitPanel::kPanelName, buildPleaseWait);
  Templates::add(InputDialogPanel::kPanelName, buildInputDialog);
}

}  // namespace carom
