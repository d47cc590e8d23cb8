/*
 * Builds the object trees of three notice panels in code and registers each builder under its
 * panel's name. Each builder makes the card, adds the panel component to the root, and then wires
 * buttons or references to that component, which therefore has to exist before the wiring. Texts
 * get their localization key here, except the credits, whose text the panel writes itself.
 */
#include "screens/notices/NoticeTemplates.h"

#include <string>

#include "platform/canvas/Button.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectMask2D.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "screens/notices/CreditsPanel.h"
#include "screens/notices/FreeStorageSpaceWarningPanel.h"
#include "screens/notices/UpdateNeededPanel.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// The label starts without its final text; LocalizedUIText holds the key that supplies it.
Text* keyed(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize, const char* key) {
  Text* text = PanelStyle::label(name, parent, size, at, fontSize, PanelStyle::kInk);
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

// A short card: the plain card art stretches to any size.
RectTransform* shortCard(GameObject& root, Vector2 size) {
  RectTransform* card = ScreenCards::panelCard(root, size, true);
  // Replaces the sprite panelCard() chose, so the card must already carry an Image.
  card->gameObject()->getComponent<Image>()->sprite = PanelStyle::vectorSprite("ui_card");
  return card;
}

Text* title(Transform* card, float y, const char* key, Rgba colour) {
  // On the 900 wide cards a width of 760 leaves 70 units on either side.
  Text* text = keyed("Title", card, {760, 130}, {0, y}, 80, key);
  text->fontStyle = kFontBold;
  text->color = colour;
  return text;
}

// Blocks the game until the player updates: no close button, and the panel stays after the press.
void buildUpdateNeeded(GameObject& root) {
  // The card reaches 450 units above and below its centre. The title covers 235 to 365 and the
  // message -140 to 220, which leaves the lower part to the button at -300.
  RectTransform* card = shortCard(root, {900, 900});
  auto* panel = root.addComponent<UpdateNeededPanel>();
  title(card->transform(), 300, "update_needed_title", PanelStyle::kCoral);
  keyed("Message", card->transform(), {760, 360}, {0, 40}, PanelStyle::kBodySize, "update_needed_message");
  ScreenCards::bind(PanelStyle::button("UpdateButton", card->transform(), "update_needed_button", PanelStyle::kTeal,
                                       {0, -300}),
                    panel, &UpdateNeededPanel::getUpdateWasPressed);
}

// No button is drawn; the hint line tells the player to tap. With the card reaching 410 units
// either way, the message ends at -160 and the hint covers -330 to -250, so the two stay apart if
// either is resized within that gap.
void buildStorageWarning(GameObject& root) {
  RectTransform* card = shortCard(root, {900, 820});
  auto* panel = root.addComponent<FreeStorageSpaceWarningPanel>();
  title(card->transform(), 260, "storage_warning_title", PanelStyle::kCoral);
  keyed("Message", card->transform(), {760, 340}, {0, 10}, PanelStyle::kBodySize, "storage_warning_message");
  keyed("Hint", card->transform(), {760, 80}, {0, -290}, 44, "storage_warning_tap");
  // A tap anywhere, on the card or past it, closes the warning.
  for (Transform* target : {root.transform()->find("Backdrop"), card->transform()}) {
    // Relies on panelCard() having put a child named "Backdrop" under the root. Both buttons call
    // the same method, whose debounce flag keeps taps on card and backdrop together to one close.
    ScreenCards::bind(target->gameObject()->addComponent<Button>(), panel, &FreeStorageSpaceWarningPanel::panelDidTap);
  }
}

void buildCredits(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, {900, 1300}, true);
  // Of the three notices this is the one given a close button control; the warning closes by tap.
  root.addComponent<CloseButtonPanelControl>();
  auto* panel = root.addComponent<CreditsPanel>();
  title(card->transform(), 540, "credits_title", PanelStyle::kTeal);
  RectTransform* view = RectTransform::create("ScrollView", card->transform());
  // Centred at -60, the view covers -560 to 440 on a card reaching 650 either way, which keeps it
  // below the title's lower edge at 475.
  view->sizeDelta = {780, 1000};
  view->setAnchoredPosition({0, -60});
  // Clips the text to the view; without it, long credits would be drawn over the title and past
  // the card.
  view->gameObject()->addComponent<RectMask2D>();
  RectTransform* content = RectTransform::create("CreditsText", view->transform());
  // Anchor and pivot sit at the top edge, so the text grows downwards as it gets taller and its
  // first line stays at the top of the view.
  content->anchorMin = content->anchorMax = {0.5f, 1.0f};
  content->pivot = {0.5f, 1.0f};
  content->sizeDelta = {780, 1000};
  // Not made with keyed(): CreditsPanel looks up the text and replaces its placeholders, and a
  // LocalizedUIText would compete for the same field.
  auto* text = content->gameObject()->addComponent<Text>();
  text->fontSize = 48;
  text->color = PanelStyle::kInk;
  text->alignment = TextAnchor::UpperCenter;
  auto* fitter = content->gameObject()->addComponent<ContentSizeFitter>();
  // The height follows the text, so the 1000 set above is just a starting size. The scroll range
  // depends on this, since content no taller than the view has nothing to scroll.
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->gameObject()->addComponent<ScrollRect>();
  scroll->content = Ref<RectTransform>(content);
  scroll->horizontal = false;
  // CreditsPanel skips whatever reference is empty, so without these two lines the panel would
  // open blank and keep its old scroll position.
  panel->creditsText = Ref<Text>(text);
  panel->scrollRect = Ref<ScrollRect>(scroll);
}

}  // namespace

// The names are the constants the panels themselves declare, and the storage warning opens itself
// by the same one. A further notice needs its own entry here to be found by name.
void NoticeTemplates::registerAll() {
  Templates::add(UpdateNeededPanel::kPanelName, buildUpdateNeeded);
  Templates::add(FreeStorageSpaceWarningPanel::kPanelName, buildStorageWarning);
  Templates::add(CreditsPanel::kPanelName, buildCredits);
}

}  // namespace carom
