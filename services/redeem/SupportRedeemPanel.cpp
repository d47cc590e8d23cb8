/*
 * Builds the support-code outcome panel and runs it from context to completion. The context
 * supplies the message key, the item and the completion; moving in starts the clock that holds
 * back early taps and logs the start event. A tap or the button then pops the panel and logs the
 * completion event, and the stored completion runs once the panel has moved out. The context has
 * to be set before the panel moves in, because the start event carries its key.
 */
#include "services/redeem/SupportRedeemPanel.h"

#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// Makes a label and puts a LocalizedUIText on the same object, so the text is looked up by key.
// That component is returned because setPanelContext changes its key later; callers that need the
// Text reach it through the game object.
LocalizedUIText* localizedLabel(const char* name, Transform* at, Vector2 size, Vector2 position, int fontSize,
                                Rgba colour, const char* key) {
  Text* text = PanelStyle::label(name, at, size, position, fontSize, colour);
  auto* localized = text->gameObject()->addComponent<LocalizedUIText>();
  localized->key = key;
  return localized;
}

// The tall card art keeps its aspect, so it shows narrower than the card's rectangle: the texts
// stay within the art.
constexpr float kTextWidth = 560.0f;

void buildSupportRedeemPanel(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, {PanelStyle::kCardWidth, 900}, true);
  auto* panel = root.addComponent<SupportRedeemPanel>();
  auto* tap = root.addComponent<Button>();
  // The tap handler keeps a Ref and checks it at each tap, so it does nothing once the panel is
  // gone.
  const Ref<SupportRedeemPanel> target(panel);
  tap->onClick().connect([target] {
    if (SupportRedeemPanel* p = target.get()) p->panelDidTap();
  });
  Transform* at = card->transform();
  localizedLabel("Title", at, {kTextWidth, 110}, {0, 340}, PanelStyle::kTitleSize, PanelStyle::kTeal, "support_title")
      ->gameObject()
      ->getComponent<Text>()
      ->fontStyle = kFontBold;
  // The generic failure message is only the starting text; setPanelContext replaces it with the
  // key it is given.
  panel->content = Ref<LocalizedUIText>(localizedLabel("Content", at, {kTextWidth, 260}, {0, 160}, PanelStyle::kBodySize,
                                                       PanelStyle::kInk, "support_fail_generic"));
  // The gift and the bomb share one position, which works because setPanelContext shows at most
  // one of them.
  Image* gift = PanelStyle::art("Gift", at, "support_gift", {220, 220}, {0, -60});
  gift->raycastTarget = false;
  panel->giftIcon = Ref<GameObject>(gift->gameObject());
  GameObject* bomb = PanelStyle::art("BombIcon", at, "powerup_bomb", {220, 220}, {0, -60})->gameObject();
  panel->bombIcon = Ref<GameObject>(bomb);
  // The group starts with no children. setPanelContext picks among them by object name, so an icon
  // added here must carry its item's name to be shown.
  auto* icons = GameObject::create("TuteIcons");
  icons->transform()->setParent(at, false);
  panel->tuteIcons = Ref<GameObject>(icons);
  panel->itemName = Ref<LocalizedUIText>(
      localizedLabel("ItemName", at, {kTextWidth, 80}, {0, -200}, PanelStyle::kBodySize, PanelStyle::kInk, ""));
  localizedLabel("TapToContinue", at, {kTextWidth, 60}, {0, -400}, 40, PanelStyle::kInk, "award_tap_to_continue");
  ScreenCards::bind(PanelStyle::button("OkButton", at, "support_ok", PanelStyle::kTeal, {0, -310}), panel,
                    &SupportRedeemPanel::buttonDidPress);
}

}  // namespace

// Adds the template only when the name is still free, so repeated calls change nothing.
void SupportRedeemPanel::registerTemplate() {
  if (!Templates::contains(kPanelName)) Templates::add(kPanelName, buildSupportRedeemPanel);
}

// Outcomes opened this way name no item, so they show the gift and an empty item name.
void SupportRedeemPanel::showRedeemPanel(const std::string& contentKey, std::function<void()> completion) {
  MenuController::showUI(kPanelName, Context{std::move(completion), contentKey, kNoItem});
}

// Picks one of three looks from the item: none shows the gift, the bomb item shows its own icon,
// and another item shows the icon group with just the child whose name matches, ignoring ASCII
// case. With "none" the item name's key becomes empty. A context of another type returns early and
// leaves the panel as it was.
void SupportRedeemPanel::setPanelContext(const std::any& context) {
  const Context* given = contextAs<Context>(context);
  if (given == nullptr) return;
  completion = given->action;
  currentTutorial = given->key;
  if (LocalizedUIText* text = content.get()) {
    text->key = given->key;
    text->updateText();
  }
  const bool none = given->item == kNoItem;
  if (GameObject* gift = giftIcon.get()) gift->setActive(none);
  if (GameObject* bomb = bombIcon.get()) bomb->setActive(given->item == kBombItem);
  if (GameObject* icons = tuteIcons.get()) {
    icons->setActive(!none && given->item != kBombItem);
    for (Transform* child : icons->transform()->children()) {
      child->gameObject()->setActive(AsciiCase::equal(child->gameObject()->name(), given->item));
    }
  }
  if (LocalizedUIText* name = itemName.get()) {
    name->key = none ? std::string() : given->item;
    name->updateText();
  }
}

// Clears what the last showing left behind, so the new one waits out its delay again and accepts a
// tap.
void SupportRedeemPanel::panelWillMoveIn() {
  debounce = false;
  movedIn_ = false;
}

void SupportRedeemPanel::panelDidMoveIn() {
  timeWhenPanelMovedIn = Time::realtimeSinceStartup();
  movedIn_ = true;
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance()) {
    analytics->logEventTutorialStart(currentTutorial);
  }
}

// True until the panel has moved in and the delay has passed. With the delay at 0.8, a panel in at
// 12.0 seconds ignores a tap at 12.5 and takes one at 12.9. The movedIn_ test comes first because
// the stored time may still be that of an earlier showing.
bool SupportRedeemPanel::stillWaiting() const {
  return !movedIn_ || Time::realtimeSinceStartup() - timeWhenPanelMovedIn < delayUntilTappable;
}

// Logs the completion event with the seconds since the panel moved in, then clears the key; the
// empty key makes a second call return without logging again.
void SupportRedeemPanel::finishTutorial() {
  if (currentTutorial.empty()) return;
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance()) {
    analytics->logEventTutorialComplete(currentTutorial,
                                        static_cast<float>(Time::realtimeSinceStartup() - timeWhenPanelMovedIn));
  }
  currentTutorial.clear();
}

void SupportRedeemPanel::panelDidTap() {
  if (debounce || stillWaiting()) return;
  debounce = true;
  MenuController::popUI();
  finishTutorial();
}

// Unlike a tap elsewhere, the button also posts "LoadoutCountDidChange" after closing the panel.
void SupportRedeemPanel::buttonDidPress() {
  if (stillWaiting()) return;
  debounce = true;
  MenuController::popUI();
  finishTutorial();
  NotificationServer::instance().postNotification("LoadoutCountDidChange");
}

void SupportRedeemPanel::panelDidMoveOut() {
  // The member is emptied before the call, so a completion that opens this panel again can store a
  // new one without losing it.
  if (completion) std::exchange(completion, nullptr)();
}

}  // namespace carom
