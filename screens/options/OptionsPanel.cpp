/*
 * Works out which buttons of the options list are active and answers their presses. When the panel
 * moves in, the update helpers switch the buttons from the configuration, the economy, cloud save
 * and the panels the menu knows, and the gaps are set last from the result. Presses open another
 * panel or a web page, flip the aiming style, or start a purchase or restore whose answer comes
 * back through a callback. Callbacks that need the panel hold a Ref to it and test it before use.
 */
#include "screens/options/OptionsPanel.h"

#include <algorithm>

#include "economy/catalogue/EconomyController.h"
#include "economy/store/PurchaseErrorPanel.h"
#include "economy/store/RestoreCompletePanel.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "foundation/cloudsave/GPGSCloudSave.h"
#include "foundation/cloudsave/SignIntoGooglePanel.h"
#include "meta/compass/CompassPanel.h"
#include "meta/mapscreen/MapScreenServices.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/launch/UrlOpener.h"
#include "playfield/aim/DragInput.h"
#include "screens/options/MenuButtonOpenURL.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/localization/LocalizationController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr const char* kEnableNoAdsKey = "enable no ads iap";
constexpr const char* kEnableAimingStyleKey = "enable aiming style changing";
constexpr const char* kFacebookPageKey = "facebook page url";
constexpr const char* kTwitterPageKey = "twitter page url";
constexpr float kRestoreAnswerDelay = 0.1f;

// Without an analytics controller the press goes uncounted and the caller carries on.
void countOptionPress(const char* eventID) {
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logNonCriticalEvent(eventID);
}


// A caller that passes no event name opens its panel uncounted, as the compass and achievement
// buttons do.
void openPanel(const char* panelName, const char* analyticsEvent = nullptr) {
  if (analyticsEvent != nullptr) countOptionPress(analyticsEvent);
  MenuController::showUI(panelName);
}

bool linkCanOpen(const char* configKey) {
  return UrlOpener::isAllowed(EnvironmentController::instance().stringForKey(configKey));
}

}  // namespace

// Compares names without regard to case. With no menu controller or panel helper the answer is
// false, so buttons that depend on a panel stay hidden.
bool OptionsPanel::panelIsAvailable(std::string_view panelName) {
  const MenuController* menu = MenuController::instance();
  const PanelHelper* panels = menu ? menu->panelHelper.get() : nullptr;
  if (panels == nullptr) return false;
  const std::vector<std::string> keys = panels->allPanelKeys();
  return std::any_of(keys.begin(), keys.end(), [panelName](const std::string& key) { return AsciiCase::equal(key, panelName); });
}

void OptionsPanel::start() {
  // Texts this panel writes itself follow a language switch like the key-bound ones.
  const Ref<OptionsPanel> self(this);
  // The handler captures a Ref instead of the bare pointer, so a language change that arrives once
  // the panel is gone finds null and does nothing.
  languageChanged_ = NotificationServer::instance().subscribe(
      gameObject(), LocalizationController::kLanguageDidUpdate, NotificationServer::SimpleAction([self] {
        if (OptionsPanel* panel = self.get()) {
          panel->updateNoAdsButton();
          panel->updateControlButton();
        }
      }));
}

void OptionsPanel::panelWillMoveIn() {
  const EconomyController* economy = EconomyController::instance();
  const bool onGooglePlay = EnvironmentController::instance().marketplace() == EnvironmentMarketplace::GooglePlay;
  // Restoring is offered when the catalogue has at least one durable item and the marketplace is
  // not Google Play.
  setActive(restorePurchasesButton, economy != nullptr && economy->durableItemDefinitionCount() > 0 && !onGooglePlay);
  updateNoAdsButton();
  setActive(videoOptionsButton, false);
  updateGpgsButton();
  updateControlButton();
  updatePanelButtons();
  updateLinkButtons();
  // Must stay last: it counts the buttons that the calls above have just switched on or off.
  updateButtonSpacing();
}

void OptionsPanel::panelWillReShow() { updateGpgsButton(); }

// Offers the purchase while the configuration allows it, the catalogue knows the item and the item
// is not yet unlocked.
void OptionsPanel::updateNoAdsButton() {
  const EconomyController* economy = EconomyController::instance();
  // Adverts are supported on every platform this game ships on.
  const bool offered = EnvironmentController::instance().boolForKey(kEnableNoAdsKey, false) && economy != nullptr &&
                       economy->economyItemWithID(noAdsIAP) != nullptr && !economy->durableItemIsUnlocked(noAdsIAP);
  setActive(noAdsButton, offered);
  // The label takes two lines, the localized name above the price. While the item is not offered
  // the old text stays.
  if (Text* label = noAdsLabel.get(); label != nullptr && offered)
    label->text = LocalizedTextLookup::stringForKey(noAdsIAP) + "\n" + EconomyController::priceStringForItem(noAdsIAP);
}

void OptionsPanel::updateGpgsButton() {
  setActive(gpgsButton, !GPGSCloudSave::isAllowedToAuthenticateForGPGS() && panelIsAvailable(SignIntoGooglePanel::kPanelName));
}

void OptionsPanel::updateControlButton() {
  setActive(controlButton, EnvironmentController::instance().boolForKey(kEnableAimingStyleKey, false));
  if (Text* label = controlLabel.get()) {
    // The caption names the style in use now, not the one a press would switch to.
    label->text = LocalizedTextLookup::stringForKey(DragInput::UseForwardControlStyle() ? "menu_forward_control"
                                                                                         : "menu_reverse_control");
  }
}

void OptionsPanel::updatePanelButtons() {
  setActive(compassButton,
           !MapScreenServices::current().currentEventIsMapEvent() && panelIsAvailable(CompassPanel::kPanelName));
  setActive(achievementsButton, panelIsAvailable("AchievementPanel"));
  setActive(creditsButton, panelIsAvailable("Credits"));
  setActive(otherGamesButton, panelIsAvailable("OtherGamesPanel"));
}

void OptionsPanel::updateLinkButtons() {
  // These two buttons carry their own link component, which knows the address; a button without
  // one is hidden. The social links below are checked by configuration key instead.
  for (const Ref<GameObject>& button : {reportBugButton, privacyButton}) {
    const GameObject* object = button.get();
    const MenuButtonOpenURL* link = object ? object->getComponent<MenuButtonOpenURL>() : nullptr;
    setActive(button, link != nullptr && link->hasAddress());
  }
  setActive(facebookLinkButton, linkCanOpen(kFacebookPageKey));
  setActive(twitterLinkButton, linkCanOpen(kTwitterPageKey));
}

void OptionsPanel::updateButtonSpacing() {
  VerticalLayoutGroup* layout = buttonsLayoutGroup.get();
  if (layout == nullptr) return;
  // Counts the direct children whose own flag is on. With five active the gap becomes (7 - 5) * 15
  // = 30, with seven it is 0, and with nine it is -30.
  int active = 0;
  for (Transform* child : layout->transform()->children()) {
    if (child->gameObject()->activeSelf()) ++active;
  }
  layout->spacing = spacingFor(active);
}

void OptionsPanel::noAdsButtonWasPressed() {
  const Ref<OptionsPanel> self(this);
  const std::string item = noAdsIAP;
  // Hidden before the purchase starts, so it cannot be pressed again while the answer is pending.
  // The failure callback brings it back and spaces the list anew.
  setActive(noAdsButton, false);
  updateButtonSpacing();
  EconomyController::startPurchaseWithWaitUI(
      item,
      [item](const std::string&) {
        // This callback holds a copy of the item id and not the panel, so the unlock does not
        // depend on the options still being there.
        if (EconomyController* economy = EconomyController::instance()) economy->unlockDurableItem(item);
      },
      [self](const std::string&) {
        if (OptionsPanel* panel = self.get()) {
          setActive(panel->noAdsButton, true);
          panel->updateButtonSpacing();
        }
      });
}

void OptionsPanel::restoreButtonWasPressed() {
  EconomyController* economy = EconomyController::instance();
  if (economy == nullptr) return;
  economy->restorePurchases([](bool success) {
    KDebug::LogYellow(std::string("RESTORE COMPLETE IN OPTIONS ") + (success ? "True" : "False"));
    // The delay is given the menu controller and the lambda holds just the result, so showing the
    // answer does not need this panel.
    AnimationHelper::playAfterDelay(MenuController::instance(), kRestoreAnswerDelay, [success] {
      if (success)
        RestoreCompletePanel::showRestoreCompletePanel(nullptr);
      else
        PurchaseErrorPanel::showErrorPanel(nullptr);
    });
  });
}

void OptionsPanel::controlButtonWasPressed() {
  DragInput::setUseForwardControlStyle(!DragInput::UseForwardControlStyle());
  // Reads the style back for the caption, so it has to follow the switch above.
  updateControlButton();
  countOptionPress("OPTIONS_CONTROL");
}

void OptionsPanel::gpgsLoginButtonWasPressed() { SignIntoGooglePanel::showSignIntoGooglePanel(nullptr); }
void OptionsPanel::achievementButtonWasPressed() { openPanel("AchievementPanel"); }
void OptionsPanel::compassWasPressed() { openPanel(CompassPanel::kPanelName); }
void OptionsPanel::creditsButtonWasPressed() { openPanel("Credits", "OPTIONS_CREDITS"); }
void OptionsPanel::otherGamesWasPressed() { openPanel("OtherGamesPanel", "OPTIONS_OTHERGAMES"); }
void OptionsPanel::videoOptionsButtonWasPressed() { openPanel("OptionsVideoMenu"); }

// The social networks' own apps do not exist on this platform: their pages open in the browser.
void OptionsPanel::facebookLinkButtonWasPressed() {
  countOptionPress("OPTIONS_FACEBOOK_LINK");
  UrlOpener::open(EnvironmentController::instance().stringForKey(kFacebookPageKey));
}

void OptionsPanel::twitterLinkButtonWasPressed() {
  countOptionPress("OPTIONS_TWITTER_LINK");
  UrlOpener::open(EnvironmentController::instance().stringForKey(kTwitterPageKey));
}

}  // namespace carom
