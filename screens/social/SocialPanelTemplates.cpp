/*
 * Builds the widget trees of the social panels in code and registers each builder under its
 * panel's name. A builder receives the root object, puts a modal card on it, adds the panel
 * component and then hangs pictures, labels and buttons on the card. The builders also do the
 * wiring: button presses go to panel methods, and the leaderboard panel is handed its rows and its
 * empty note. Nothing is built at registration, as only the function is passed on.
 */
#include "screens/social/SocialPanelTemplates.h"

#include <string>

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Templates.h"
#include "screens/social/CloudConnectPanel.h"
#include "screens/social/GameServicesLeaderboardPanel.h"
#include "services/social/FacebookErrorPanel.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// Text centred on the card keeps 60 units free on either side.
constexpr float kSocialTextWidth = PanelStyle::kCardWidth - 120;

// The label gets its wording from the LocalizedUIText component through the key, so no text is set
// here. The Text is returned so that a caller can go on styling it, as the titles do with bold.
Text* socialLabel(const char* name, Transform* parent, const char* key, Vector2 size, Vector2 position, int fontSize,
                  Rgba colour) {
  Text* text = PanelStyle::label(name, parent, size, position, fontSize, colour);
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

void buildCloudConnect(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 1400});
  root.addComponent<CloseButtonPanelControl>();
  auto* panel = root.addComponent<CloudConnectPanel>();
  Transform* at = card->transform();
  // The picture is decoration, so it is taken out of hit testing and cannot catch a tap.
  PanelStyle::art("Picture", at, "social_connect", {260, 260}, {0, 520})->raycastTarget = false;
  socialLabel("Title", at, "cloud_connect_title", {kSocialTextWidth, 110}, {0, 340}, PanelStyle::kTitleSize,
              PanelStyle::kCoral)
      ->fontStyle = kFontBold;
  socialLabel("Message", at, "cloud_connect_body", {kSocialTextWidth, 160}, {0, 210}, PanelStyle::kBodySize - 12,
              PanelStyle::kInk);
  // Each row ties an object name and a caption key to the handler for that login, so a new login
  // kind needs a row here and a method on the panel.
  const struct {
    const char* name;
    const char* caption;
    void (CloudConnectPanel::*press)();
  } buttons[] = {
      {"FacebookButton", "cloud_connect_facebook", &CloudConnectPanel::FacebookButtonWasPressed},
      {"GameCenterButton", "cloud_connect_game_center", &CloudConnectPanel::GameCenterButtonWasPressed},
      {"GooglePlayButton", "cloud_connect_google_play", &CloudConnectPanel::GooglePlayButtonWasPressed},
      {"WeChatButton", "cloud_connect_wechat", &CloudConnectPanel::WeChatButtonWasPressed},
      {"QQButton", "cloud_connect_qq", &CloudConnectPanel::QQButtonWasPressed},
  };
  // The buttons run down the card in table order at 40, -110, -260, -410 and -560. A sixth would
  // land at -710, beyond half of the card's height of 1400.
  float y = 40;
  for (const auto& entry : buttons) {
    Button* button = PanelStyle::button(entry.name, at, entry.caption, PanelStyle::kTeal, {0, y});
    // A wide pill (the art keeps its aspect) whose caption shrinks to fit a long translation.
    button->gameObject()->getComponent<RectTransform>()->sizeDelta = {640, 110};
    button->gameObject()->getComponent<Image>()->sprite = PanelStyle::vectorSprite("options_pill");
    Text* caption = button->gameObject()->getComponentInChildren<Text>(true);
    // The caption box is 60 narrower than the 640 pill, which keeps long text off its rounded
    // ends.
    caption->gameObject()->getComponent<RectTransform>()->sizeDelta = {580, 90};
    // Best fit picks a size between 28 and the normal button label size, so short captions look
    // like those of other buttons.
    caption->resizeTextForBestFit = true;
    caption->resizeTextMaxSize = PanelStyle::kButtonLabelSize;
    caption->resizeTextMinSize = 28;
    ScreenCards::bind(button, panel, entry.press);
    y -= 150;
  }
}

// There is no close button here: a tap on the backdrop and a press on OK both end in panelDidTap.
void buildFacebookError(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 900});
  auto* panel = root.addComponent<FacebookErrorPanel>();
  // The tap handler holds a Ref rather than the bare pointer, so a tap that arrives after the
  // panel is gone does nothing.
  const Ref<FacebookErrorPanel> target(panel);
  const auto tap = [target] {
    if (FacebookErrorPanel* p = target.get()) p->panelDidTap();
  };
  // The backdrop is looked up by its object name. Without a child of that name only the OK button
  // answers.
  if (Transform* backdrop = root.transform()->find("Backdrop"))
    backdrop->gameObject()->addComponent<Button>()->onClick().connect(tap);
  PanelStyle::art("Picture", card->transform(), "social_error", {300, 300}, {0, 230})->raycastTarget = false;
  socialLabel("Title", card->transform(), "facebook_error_title", {kSocialTextWidth, 110}, {0, 20},
              PanelStyle::kTitleSize, PanelStyle::kCoral)
      ->fontStyle = kFontBold;
  socialLabel("Message", card->transform(), "facebook_error_body", {kSocialTextWidth, 220}, {0, -150},
              PanelStyle::kBodySize - 8, PanelStyle::kInk);
  PanelStyle::button("OK", card->transform(), "OK", PanelStyle::kTeal, {0, -340})->onClick().connect(tap);
}

void buildGameServicesLeaderboard(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 1300});
  root.addComponent<CloseButtonPanelControl>();
  auto* panel = root.addComponent<GameServicesLeaderboardPanel>();
  Transform* at = card->transform();
  PanelStyle::art("Picture", at, "social_leaderboard_google", {200, 200}, {0, 500})->raycastTarget = false;
  socialLabel("Title", at, "game_services_leaderboard_title", {kSocialTextWidth, 110}, {0, 350}, PanelStyle::kTitleSize,
              PanelStyle::kCoral)
      ->fontStyle = kFontBold;
  // Rows are 90 high at steps of 100, from 230 for the first down to -470 for the eighth, which
  // leaves a gap of 10 between them.
  for (int i = 0; i < GameServicesLeaderboardPanel::kRows; ++i) {
    Text* row =
        PanelStyle::label("Row" + std::to_string(i), at, {kSocialTextWidth, 90},
                          {0, 230 - 100.0f * static_cast<float>(i)}, PanelStyle::kBodySize - 12, PanelStyle::kInk);
    // Other players' names are shown as they are, never as markup.
    row->supportRichText = false;
    // The order matters, because the panel writes line i into rows[i].
    panel->rows.push_back(Ref<Text>(row));
  }
  // The note shares the middle of the card with the rows. The panel shows it just when it has no
  // lines, and then the rows are blank.
  Text* empty = socialLabel("Empty", at, "game_services_leaderboard_empty", {kSocialTextWidth, 200}, {0, 0},
                            PanelStyle::kBodySize - 8, PanelStyle::kInk);
  panel->emptyNote = Ref<GameObject>(empty->gameObject());
}

}  // namespace

// The keys are the panel classes' own names. CloudConnectPanel passes the same constant to showUI,
// so both sides stay in step.
void SocialPanelTemplates::registerAll() {
  Templates::add(CloudConnectPanel::kPanelName, buildCloudConnect);
  Templates::add(FacebookErrorPanel::kPanelName, buildFacebookError);
  Templates::add(GameServicesLeaderboardPanel::kPanelName, buildGameServicesLeaderboard);
}

}  // namespace carom
