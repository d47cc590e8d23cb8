/*
 * Builds the demo notice and the language choice in code, as templates, and puts one instance of
 * each under the given root. The builders create the card, texts and buttons, then hand references
 * and press handlers to the component that runs the panel. The panel names from DemoSwitchPanel
 * tie it together: they name the templates, the instances and the panels its buttons hide and
 * show.
 */
#include "devtools/widgets/DemoPanelTemplates.h"

#include <string>

#include "devtools/widgets/DemoSwitchPanel.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "screens/options/LanguageChoice.h"
#include "ui/localization/Language.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

Text* demoLabel(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize, const char* key) {
  Text* text = PanelStyle::label(name, parent, size, at, fontSize, PanelStyle::kInk);
  // The label is given a text key instead of wording, so what it says comes from the localisation.
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

// A short card: the plain card art stretches to any size.
RectTransform* demoCard(GameObject& root, Vector2 size) {
  RectTransform* card = ScreenCards::panelCard(root, size, true);
  // Needs panelCard() to have put an Image on the card; only its sprite is replaced here.
  card->gameObject()->getComponent<Image>()->sprite = PanelStyle::vectorSprite("ui_card");
  return card;
}

void buildDemoNotice(GameObject& root) {
  // The notice is built in the layout with the language button. DemoSwitchPanel lays it out again
  // whenever it is about to show, so these positions are only the starting ones.
  constexpr DemoSwitchPanel::Layout layout = DemoSwitchPanel::kWithLanguage;
  RectTransform* face = demoCard(root, {900, layout.cardHeight});
  Transform* card = face->transform();
  // The component sits on the root, not on the card, and reaches the parts through the references
  // filled in below. A part left unset would be skipped by its layout code without a message.
  auto* panel = root.addComponent<DemoSwitchPanel>();
  panel->card = Ref<RectTransform>(face);
  Text* title = demoLabel("Title", card, {760, 130}, {0, layout.titleY}, 80, "demo_notice_title");
  title->fontStyle = kFontBold;
  title->color = PanelStyle::kTeal;
  panel->title = Ref<RectTransform>(title->gameObject()->getComponent<RectTransform>());
  panel->demoText = Ref<Text>(
      demoLabel("DemoText", card, {760, 360}, {0, layout.textY}, PanelStyle::kBodySize, "demo_notice_text"));
  // The height -180 is fixed here and not part of Layout: in the other layout this button is
  // hidden, so it never has to move. It lies between the text at 100 and Continue at -360.
  Button* language =
      PanelStyle::button("LanguageSelectButton", card, "demo_notice_language", PanelStyle::kGold, {0, -180});
  ScreenCards::bind(language, panel, &DemoSwitchPanel::languageSelectWasPressed);
  // The whole object is stored, not the Button, because the panel switches it on and off as one.
  panel->languageSelectButton = Ref<GameObject>(language->gameObject());
  Button* next =
      PanelStyle::button("ContinueButton", card, "demo_notice_continue", PanelStyle::kTeal, {0, layout.continueY});
  ScreenCards::bind(next, panel, &DemoSwitchPanel::continueWasPressed);
  panel->continueButton = Ref<GameObject>(next->gameObject());
}

// The options' language row on a card of its own: the same choice, the same switch of every text.
void buildLanguageSelect(GameObject& root) {
  Transform* card = demoCard(root, {900, 600})->transform();
  root.addComponent<CloseButtonPanelControl>();
  Text* title = demoLabel("Title", card, {760, 120}, {0, 170}, 72, "options_language");
  title->fontStyle = kFontBold;
  title->color = PanelStyle::kTeal;
  // LanguageChoice sits on the card and takes the presses of both arrows bound below.
  auto* choice = card->gameObject()->addComponent<LanguageChoice>();
  Text* name = PanelStyle::label("Language", card, {460, 100}, {0, -40}, PanelStyle::kBodySize, PanelStyle::kInk);
  name->fontStyle = kFontBold;
  auto* label = name->gameObject()->addComponent<LocalizedUIText>();
  // The row starts out with the key of English's name; the label is then handed to the choice.
  label->key = LanguageChoice::languageNameKey(Language::English);
  choice->languageLabel = Ref<LocalizedUIText>(label);
  // Both arrows share the height -40 with the language name and stand at -320 and 320, so they
  // flank it evenly.
  const auto arrow = [card](const char* objectName, const char* art, float x) {
    Image* image = PanelStyle::art(objectName, card, art, {110, 110}, {x, -40});
    // The art is only an image, so a Button is added to make it pressable.
    auto* button = image->gameObject()->addComponent<Button>();
    button->colors.selectedColor = PanelStyle::kGold;
    return button;
  };
  ScreenCards::bind(arrow("LanguagePrevious", "options_arrow_left", -320), choice,
                    &LanguageChoice::previousLanguageWasPressed);
  ScreenCards::bind(arrow("LanguageNext", "options_arrow_right", 320), choice, &LanguageChoice::nextLanguageWasPressed);
}

}  // namespace

void DemoPanelTemplates::build(Transform* root) {
  // The two templates are added together, so finding the first name means both are there. A later
  // call skips the adding but still makes new instances under its root.
  if (!Templates::contains(DemoSwitchPanel::kPanelName)) {
    Templates::add(DemoSwitchPanel::kPanelName, buildDemoNotice);
    Templates::add(DemoSwitchPanel::kLanguagePanel, buildLanguageSelect);
  }
  for (const char* name : {DemoSwitchPanel::kPanelName, DemoSwitchPanel::kLanguagePanel}) {
    // The instance gets the plain panel name. A failed instantiate is passed over, and the other
    // panel is still built.
    if (GameObject* panel = instantiate(name, root)) panel->setName(name);
  }
}

}  // namespace carom
