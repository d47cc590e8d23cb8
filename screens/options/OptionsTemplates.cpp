/*
 * Builds the object trees of the options panel and the video options panel in code. Small helpers
 * each make one kind of widget, attach the component behind it and bind its button to a handler.
 * The two build functions lay these out on a card and store Refs to the created objects in the
 * panel component's public fields, through which the panel later switches buttons and writes
 * labels. A field left unfilled here would leave the panel nothing to act on. Registration hands
 * both build functions to Templates under the panels' names.
 */
#include "screens/options/OptionsTemplates.h"

#include <string>

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "screens/options/LanguageChoice.h"
#include "screens/options/MenuButtonOpenURL.h"
#include "screens/options/MusicButton.h"
#include "screens/options/OptionsPanel.h"
#include "screens/options/OptionsVideoPanel.h"
#include "screens/options/PowerSavingButton.h"
#include "ui/audio/SoundButton.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

constexpr Vector2 kOptionsCard{900, 1640};
constexpr Vector2 kListButton{640, 100};
constexpr Vector2 kToggleSide{170, 170};
// The list hangs from this height above the card's centre. It reaches down to 150 - 900 = -750,
// while the card's lower edge is at -1640 / 2 = -820, which leaves a margin of 70.
constexpr float kListTop = 150.0f;
constexpr float kListHeight = 900.0f;
constexpr int kCaptionSize = 40;

// Makes a label whose words are chosen by a localization key. The key sits in a component on the
// label's own object, so callers pass a key and not finished text.
Text* keyedLabel(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize, const char* key) {
  Text* text = PanelStyle::label(name, parent, size, at, fontSize, PanelStyle::kInk);
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

// A pill of the list, shaped for one line of text that shrinks to fit a long translation.
Button* listButton(const std::string& name, Transform* list, const char* caption, Rgba colour) {
  Button* button = PanelStyle::button(name, list, caption, colour, {0, 0});
  // Every pill gets the same size here, because the list's layout group is told not to control the
  // size of its children.
  button->gameObject()->getComponent<RectTransform>()->sizeDelta = kListButton;
  // Art keeps its aspect: the list's pills have their own.
  button->gameObject()->getComponent<Image>()->sprite = PanelStyle::vectorSprite("options_pill");
  // The caption was made along with the button, so it is looked up among the children. Its box
  // becomes 640 - 60 = 580 wide and 100 - 16 = 84 high, which keeps the text clear of the pill's
  // edges.
  Text* label = button->gameObject()->getComponentInChildren<Text>(true);
  label->gameObject()->getComponent<RectTransform>()->sizeDelta = {kListButton.x - 60, kListButton.y - 16};
  label->resizeTextForBestFit = true;
  label->resizeTextMaxSize = 48;
  label->resizeTextMinSize = 24;
  return button;
}

// A round switch with one icon per state and its caption under it.
template <class Switch>
Switch* toggle(const std::string& name, Transform* card, float x, const char* onArt, const char* offArt,
               const char* caption, Ref<GameObject> Switch::*onIcon, Ref<GameObject> Switch::*offIcon) {
  // The face is the part that takes presses, and it carries both the button and the switch
  // component. The callers stand the switches 260 apart, so faces 170 wide leave gaps of 90 and
  // captions 260 wide just meet without overlapping.
  Image* face = PanelStyle::art(name, card, "options_toggle", kToggleSide, {x, 520});
  face->color = PanelStyle::kTeal;
  auto* button = face->gameObject()->addComponent<Button>();
  button->colors.selectedColor = PanelStyle::kGold;
  auto* control = face->gameObject()->addComponent<Switch>();
  Image* on = PanelStyle::art("On", face->transform(), onArt, {130, 130}, {0, 0});
  Image* off = PanelStyle::art("Off", face->transform(), offArt, {130, 130}, {0, 0});
  // The icons lie on top of the face and must not catch the pointer, or a press in the middle
  // would miss the button.
  on->raycastTarget = off->raycastTarget = false;
  // The switch classes name their icon fields differently, so each caller passes pointers to the
  // two members and one template can fill them all. Swapping the two would show the wrong icon for
  // the state.
  control->*onIcon = Ref<GameObject>(on->gameObject());
  control->*offIcon = Ref<GameObject>(off->gameObject());
  ScreenCards::bind(button, control, &Switch::buttonWasPressed);
  keyedLabel(name + " Caption", card, {260, 60}, {x, 405}, kCaptionSize, caption);
  return control;
}

// Builds the caption, the language name and the two arrows. One LanguageChoice on the card serves
// both arrows and holds the label that shows the name.
void buildLanguageRow(Transform* card) {
  keyedLabel("Language Caption", card, {600, 60}, {0, 320}, kCaptionSize, "options_language");
  auto* choice = card->gameObject()->addComponent<LanguageChoice>();
  Text* name = PanelStyle::label("Language", card, {460, 100}, {0, 240}, PanelStyle::kBodySize, PanelStyle::kInk);
  name->fontStyle = kFontBold;
  auto* label = name->gameObject()->addComponent<LocalizedUIText>();
  // The name starts out with the key for English. The choice is given the key component rather
  // than the text, so the name can be changed by key.
  label->key = LanguageChoice::languageNameKey(Language::English);
  choice->languageLabel = Ref<LocalizedUIText>(label);
  // Makes the arrow alone and returns its button, as each side is bound to a different handler
  // below.
  const auto arrow = [card](const char* objectName, const char* art, float x) {
    Image* image = PanelStyle::art(objectName, card, art, {110, 110}, {x, 240});
    auto* button = image->gameObject()->addComponent<Button>();
    button->colors.selectedColor = PanelStyle::kGold;
    return button;
  };
  ScreenCards::bind(arrow("LanguagePrevious", "options_arrow_left", -320), choice,
                    &LanguageChoice::previousLanguageWasPressed);
  ScreenCards::bind(arrow("LanguageNext", "options_arrow_right", 320), choice, &LanguageChoice::nextLanguageWasPressed);
}

// Leaves the button unbound, because the privacy and bug report links use different handlers. The
// link component must sit on the button's own object: the options panel looks for it there to
// decide whether the button shows.
MenuButtonOpenURL* linkButton(Transform* list, const char* name, const char* caption, const char* configKey) {
  Button* button = listButton(name, list, caption, PanelStyle::kTeal);
  auto* link = button->gameObject()->addComponent<MenuButtonOpenURL>();
  link->urlConfigKey = configKey;
  return link;
}

// The panel component goes on the root and the visible parts go under the card. The panel is
// created before the list, since the buttons are bound to it as they are made.
void buildOptions(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, kOptionsCard, true);
  card->gameObject()->getComponent<Image>()->sprite = PanelStyle::vectorSprite("options_card");
  root.addComponent<CloseButtonPanelControl>();
  auto* panel = root.addComponent<OptionsPanel>();
  Transform* at = card->transform();
  Text* title = ScreenCards::boldLabel("Title", at, {760, 120}, {0, 700}, 84, "");
  title->color = PanelStyle::kTeal;
  title->gameObject()->addComponent<LocalizedUIText>()->key = "options_title";

  // The three switches each keep their own state and handler, so the options panel holds no
  // reference to them.
  toggle<MusicButton>("musicButton", at, -260, "options_music_on", "options_music_off", "options_music",
                      &MusicButton::musicIsOn, &MusicButton::musicIsOff);
  toggle<SoundButton>("soundButton", at, 0, "options_sound_on", "options_sound_off", "options_sound",
                      &SoundButton::soundIsOn, &SoundButton::soundIsOff);
  toggle<PowerSavingButton>("powerSavingButton", at, 260, "options_power_on", "options_power_off",
                            "options_power_saving", &PowerSavingButton::powerSavingIsOnIcon,
                            &PowerSavingButton::powerSavingIsOffIcon);
  buildLanguageRow(at);

  RectTransform* list = RectTransform::create("Buttons", at);
  list->anchorMin = list->anchorMax = {0.5f, 0.5f};
  // A pivot on the top edge keeps the first button in place while the list grows or shrinks
  // downwards with the number of active buttons.
  list->pivot = {0.5f, 1.0f};
  list->sizeDelta = {kListButton.x, kListHeight};
  list->setAnchoredPosition({0, kListTop});
  auto* layout = list->gameObject()->addComponent<VerticalLayoutGroup>();
  layout->childAlignment = TextAnchor::UpperCenter;
  // With size control and forced expansion off, the pills keep their own size and the gap between
  // them is the spacing that the panel sets. At seven buttons the gap is 0 and the list takes 7 *
  // 100 = 700 of its 900.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  panel->buttonsLayoutGroup = Ref<VerticalLayoutGroup>(layout);
  Transform* rows = list->transform();

  // For buttons handled by the options panel itself. The button is returned so that the caller can
  // store it in the matching field.
  const auto add = [&](const char* name, const char* caption, Rgba colour, void (OptionsPanel::*handler)()) {
    Button* button = listButton(name, rows, caption, colour);
    ScreenCards::bind(button, panel, handler);
    return button;
  };
  Button* noAds = add("noAdsButton", "", PanelStyle::kGold, &OptionsPanel::noAdsButtonWasPressed);
  panel->noAdsButton = Ref<GameObject>(noAds->gameObject());
  // The panel writes this label itself, because it joins the item's name with its price. The
  // control button's label is stored for the same reason: its caption follows the aiming style.
  panel->noAdsLabel = Ref<Text>(noAds->gameObject()->getComponentInChildren<Text>(true));
  panel->restorePurchasesButton = Ref<GameObject>(
      add("restoreButton", "options_restore", PanelStyle::kTeal, &OptionsPanel::restoreButtonWasPressed)->gameObject());
  Button* control = add("controlButton", "", PanelStyle::kGold, &OptionsPanel::controlButtonWasPressed);
  panel->controlButton = Ref<GameObject>(control->gameObject());
  panel->controlLabel = Ref<Text>(control->gameObject()->getComponentInChildren<Text>(true));
  panel->compassButton = Ref<GameObject>(
      add("compassButton", "options_compass", PanelStyle::kTeal, &OptionsPanel::compassWasPressed)->gameObject());
  panel->achievementsButton = Ref<GameObject>(
      add("achievementsButton", "options_achievements", PanelStyle::kTeal, &OptionsPanel::achievementButtonWasPressed)
          ->gameObject());
  panel->gpgsButton = Ref<GameObject>(
      add("gpgsButton", "options_cloud_save", PanelStyle::kTeal, &OptionsPanel::gpgsLoginButtonWasPressed)->gameObject());
  // Built like its neighbours, but the panel switches it off whenever it moves in.
  panel->videoOptionsButton = Ref<GameObject>(
      add("videoOptionsButton", "options_video", PanelStyle::kTeal, &OptionsPanel::videoOptionsButtonWasPressed)
          ->gameObject());
  panel->otherGamesButton = Ref<GameObject>(
      add("otherGamesButton", "options_other_games", PanelStyle::kTeal, &OptionsPanel::otherGamesWasPressed)
          ->gameObject());
  panel->creditsButton = Ref<GameObject>(
      add("credits", "options_credits", PanelStyle::kTeal, &OptionsPanel::creditsButtonWasPressed)->gameObject());
  panel->facebookLinkButton = Ref<GameObject>(
      add("facebookLinkButton", "options_facebook", PanelStyle::kTeal, &OptionsPanel::facebookLinkButtonWasPressed)
          ->gameObject());
  panel->twitterLinkButton = Ref<GameObject>(
      add("twitterLinkButton", "options_twitter", PanelStyle::kTeal, &OptionsPanel::twitterLinkButtonWasPressed)
          ->gameObject());
  MenuButtonOpenURL* privacy =
      linkButton(rows, "privacyButton", "options_privacy", MenuButtonOpenURL::kPrivacyPolicyKey);
  panel->privacyButton = Ref<GameObject>(privacy->gameObject());
  // The link buttons call their own link component instead of the panel, so these presses do not
  // pass through OptionsPanel. The panel still keeps both objects, to hide them when they have no
  // address.
  ScreenCards::bind(privacy->gameObject()->getComponent<Button>(), privacy, &MenuButtonOpenURL::buttonWasPressed);
  MenuButtonOpenURL* report =
      linkButton(rows, "reportBugButton", "options_report_bug", MenuButtonOpenURL::kReportBugKey);
  panel->reportBugButton = Ref<GameObject>(report->gameObject());
  ScreenCards::bind(report->gameObject()->getComponent<Button>(), report, &MenuButtonOpenURL::bugReportButtonWasPressed);
}

// A row of the video options: its caption, and its value between two arrows or a switch marker.
Text* videoValueRow(OptionsVideoPanel* panel, Transform* card, const char* name, const char* caption, float y,
                    void (OptionsVideoPanel::*left)(), void (OptionsVideoPanel::*right)()) {
  // The caption stands 80 above the value, so the row at 250 has its caption at 330.
  keyedLabel(std::string(name) + " Caption", card, {700, 60}, {0, y + 80}, kCaptionSize, caption);
  Text* value = PanelStyle::label(name, card, {420, 90}, {0, y}, PanelStyle::kBodySize, PanelStyle::kInk);
  value->fontStyle = kFontBold;
  // Names each arrow after its row, such as ResolutionValueLeft. It captures by reference, which
  // holds because it is called only inside this function.
  const auto arrow = [&](const char* side, const char* art, float x, void (OptionsVideoPanel::*handler)()) {
    Image* image = PanelStyle::art(std::string(name) + side, card, art, {100, 100}, {x, y});
    auto* button = image->gameObject()->addComponent<Button>();
    ScreenCards::bind(button, panel, handler);
  };
  arrow("Left", "options_arrow_left", -300, left);
  arrow("Right", "options_arrow_right", 300, right);
  // The panel needs just the value text, which it rewrites after each step.
  return value;
}

GameObject* videoSwitchRow(OptionsVideoPanel* panel, Transform* card, const char* name, const char* caption, float y,
                           void (OptionsVideoPanel::*handler)()) {
  keyedLabel(std::string(name) + " Caption", card, {520, 80}, {-90, y}, kCaptionSize, caption);
  Image* box = PanelStyle::art(name, card, "", {110, 110}, {280, y});
  box->color = PanelStyle::kWhite;
  ScreenCards::bind(box->gameObject()->addComponent<Button>(), panel, handler);
  Image* tick = PanelStyle::art("Marker", box->transform(), "ui_tick", {90, 90}, {0, 0});
  // Lets a press on the tick reach the box beneath, where the button is.
  tick->raycastTarget = false;
  // Returns the tick and not the box, because the panel reads the setting from whether this object
  // is active. Handing back the box would make switching off hide the button too, with no way to
  // press it again.
  return tick->gameObject();
}

void buildVideoOptions(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, {900, 1300}, true);
  root.addComponent<CloseButtonPanelControl>();
  auto* panel = root.addComponent<OptionsVideoPanel>();
  Transform* at = card->transform();
  Text* title = ScreenCards::boldLabel("Title", at, {760, 120}, {0, 480}, 80, "");
  title->color = PanelStyle::kTeal;
  title->gameObject()->addComponent<LocalizedUIText>()->key = "options_video";
  // Argument order matters: the left handler steps back through the values and the right one steps
  // forward.
  panel->ResolutionValue = Ref<Text>(videoValueRow(panel, at, "ResolutionValue", "video_resolution", 250,
                                                   &OptionsVideoPanel::ResolutionLeftButtonWasPressed,
                                                   &OptionsVideoPanel::ResolutionRightButtonWasPressed));
  panel->AntiAliasingValue = Ref<Text>(videoValueRow(panel, at, "AntiAliasingValue", "video_antialiasing", 30,
                                                     &OptionsVideoPanel::AntiAliasingLeftButtonWasPressed,
                                                     &OptionsVideoPanel::AntiAliasingRightButtonWasPressed));
  panel->FullscreenToggle = Ref<GameObject>(
      videoSwitchRow(panel, at, "FullscreenToggle", "video_fullscreen", -130, &OptionsVideoPanel::FullscreenToggleWasPressed));
  panel->VSyncToggle =
      Ref<GameObject>(videoSwitchRow(panel, at, "VSyncToggle", "video_vsync", -280, &OptionsVideoPanel::VSyncToggleWasPressed));
  // The rows above change only what the panel shows, so this button is the one that carries the
  // choices to the screen.
  ScreenCards::bind(PanelStyle::button("Apply", at, "video_apply", PanelStyle::kTeal, {0, -450}), panel,
                    &OptionsVideoPanel::ApplyButtonWasPressed);
}

}  // namespace

// Passes the build functions without calling them. The names must match those given to
// MenuController::showUI: the options panel opens the video options by the literal
// "OptionsVideoMenu".
void OptionsTemplates::registerAll() {
  Templates::add(OptionsPanel::kPanelName, buildOptions);
  Templates::add(OptionsVideoPanel::kPanelName, buildVideoOptions);
}

}  // namespace carom
