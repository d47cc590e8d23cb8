/*
 * Describes how the achievements panel is put together and registers that description under the
 * panel's name. The builder lays a title, a note, a leaderboard button and two large buttons on
 * one card: the first goes to the platform's achievements through AchievementNativeUIButton, the
 * second swaps this panel for the game's own list.
 */
#include "economy/achievements/AchievementPanelTemplate.h"

#include <string>

#include "economy/achievements/AchievementNativeUIButton.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "services/social/LeaderboardButton.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

void buildPanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 900});
  root.addComponent<CloseButtonPanelControl>();
  Transform* at = card->transform();
  Text* title = PanelStyle::label("Title", at, {800, 120}, {0, 340}, PanelStyle::kTitleSize, PanelStyle::kCoral);
  title->fontStyle = kFontBold;
  title->gameObject()->addComponent<LocalizedUIText>()->key = "progress_tab_achievements";
  PanelStyle::label("Note", at, {780, 220}, {0, 150}, PanelStyle::kBodySize, PanelStyle::kInk)
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "achievement_panel_native_note";
  // The store's leaderboard sits beside its achievements.
  LeaderboardButton::build(at, -360, 400);

  Button* native =
      PanelStyle::button("NativeButton", at, "achievement_panel_native_button", PanelStyle::kTeal, {0, -60});
  native->gameObject()->getComponent<RectTransform>()->sizeDelta = {620, 140};
  // The caption gets 440 of the button's 620 units to make room for the icon; the button below has
  // none and uses 580.
  for (Text* caption : native->gameObject()->getComponentsInChildren<Text>(true))
    caption->gameObject()->getComponent<RectTransform>()->sizeDelta = {440, 110};
  Image* icon = PanelStyle::art("Icon", native->transform(), "hud_nav_progress", {100, 100}, {-240, 0});
  // The icon is decoration on top of the button and should not catch presses itself.
  icon->raycastTarget = false;
  // refresh checks both references for null, so it can run before they are set below.
  auto* platform = native->gameObject()->addComponent<AchievementNativeUIButton>();
  platform->TheButton = Ref<Button>(native);
  platform->ButtonIcon = Ref<Image>(icon);
  platform->AndroidIcon = PanelStyle::vectorSprite("hud_nav_progress");
  // Both platforms share one picture here, so the choice in refresh makes no visible difference on
  // this panel.
  platform->IosIcon = platform->AndroidIcon;
  ScreenCards::bind(native, platform, &AchievementNativeUIButton::OnButtonClick);

  // Placed 220 below the other button; at a height of 140 each, that leaves a gap of 80.
  Button* all = PanelStyle::button("ShowAllButton", at, "achievement_panel_show_all", PanelStyle::kCoral, {0, -280});
  all->gameObject()->getComponent<RectTransform>()->sizeDelta = {620, 140};
  for (Text* caption : all->gameObject()->getComponentsInChildren<Text>(true))
    caption->gameObject()->getComponent<RectTransform>()->sizeDelta = {580, 110};
  // The pop comes before the show because popUI names no panel: in the other order it could close
  // the progress panel just opened.
  all->onClick().connect([] {
    MenuController::popUI();
    MenuController::showUI("ProgressPanel", std::string("achievements"));
  });
}

}  // namespace

void AchievementPanelTemplate::registerTemplate() {
  if (!Templates::contains(kPanelName)) Templates::add(kPanelName, buildPanel);
}

}  // namespace carom
