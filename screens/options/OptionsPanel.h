#pragma once

#include <string>
#include <string_view>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class Text;
class VerticalLayoutGroup;

// The options screen (panel "OptionsMenu"): the switches, the language, the no-adverts purchase
// and restore, the aiming style and the buttons to other panels and links. Each showing works out
// which buttons stand in the list and spaces the list by how many do. A button that opens a panel
// shows only while the interface has that panel, and a link only while its address would open.
class OptionsPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "OptionsMenu";
  // The list is drawn for seven buttons; fewer spread out, more close up.
  static constexpr int kListSlots = 7;
  static constexpr float kSpacingPerSlot = 15.0f;

  Ref<VerticalLayoutGroup> buttonsLayoutGroup;
  Ref<GameObject> videoOptionsButton;
  Ref<GameObject> otherGamesButton;
  Ref<GameObject> restorePurchasesButton;
  Ref<GameObject> noAdsButton;
  Ref<Text> noAdsLabel;
  Ref<GameObject> reportBugButton;
  Ref<GameObject> privacyButton;
  Ref<GameObject> facebookLinkButton;
  Ref<GameObject> twitterLinkButton;
  Ref<GameObject> compassButton;
  Ref<GameObject> achievementsButton;
  Ref<GameObject> creditsButton;
  Ref<GameObject> controlButton;
  Ref<Text> controlLabel;
  Ref<GameObject> gpgsButton;
  // The catalogue id of the durable no-adverts item.
  std::string noAdsIAP = "wumble_no_ads";

  static float spacingFor(int activeButtons) { return static_cast<float>(kListSlots - activeButtons) * kSpacingPerSlot; }
  // Whether the interface holds a panel of that name, loaded or waiting for its first showing.
  static bool panelIsAvailable(std::string_view panelName);

  void panelWillMoveIn() override;
  void panelWillReShow() override;

  void noAdsButtonWasPressed();
  void restoreButtonWasPressed();
  void controlButtonWasPressed();
  void gpgsLoginButtonWasPressed();
  void achievementButtonWasPressed();
  void compassWasPressed();
  void creditsButtonWasPressed();
  void otherGamesWasPressed();
  void videoOptionsButtonWasPressed();
  void facebookLinkButtonWasPressed();
  void twitterLinkButtonWasPressed();

  void updateButtonSpacing();

 protected:
  void start() override;

 private:
  void updateNoAdsButton();
  void updateControlButton();
  void updateGpgsButton();
  void updatePanelButtons();
  void updateLinkButtons();

  NotificationSubscription languageChanged_;
};

}  // namespace carom
