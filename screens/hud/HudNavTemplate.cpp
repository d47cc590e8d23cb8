#include "screens/hud/HudNavTemplate.h"

#include "economy/hearts/HeartPanelTemplates.h"
#include "economy/hearts/LifeDisplayBar.h"
#include "engine/assets/AssetProxy.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Shadow.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "screens/hud/BottomBarDevices.h"
#include "screens/hud/GoalDisplay.h"
#include "screens/hud/HudLabel.h"
#include "screens/hud/MainMenu.h"
#include "screens/hud/TopBar.h"
#include "screens/hud/TotalStarCountDisplay.h"
#include "ui/panels/PanelProxy.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIDynamicText.h"

namespace carom {
namespace {

// The menu is built from its bundle the first time it is opened.
constexpr const char* kMainMenuGuid = "panel-mainmenu";
// The remote's backing is the text edges' navy.
constexpr Rgba kBackingColour = Rgba::fromHex(0x0E1830FF);

void buildHearts(TopBar* top, Transform* nav) {
  LifeDisplayBar* hearts = HeartPanelTemplates::heartBar(nav, {-360, 25});
  // The bar is drawn for cards; the strip needs it smaller and its countdown light on dark.
  hearts->transform()->setLocalScale({0.75f, 0.75f, 1.0f});
  if (Text* next = hearts->nextLifeLabel.get()) next->color = PanelStyle::kWhite;
  top->lifeBar = Ref<LifeDisplayBar>(hearts);
}

void buildTotalStars(Transform* nav) {
  RectTransform* stars = RectTransform::create("TotalStars", nav);
  // Under the hearts, clear of the star gauge's first star.
  stars->sizeDelta = {200.0f, 56.0f};
  stars->setAnchoredPosition({-420.0f, -55.0f});
  PanelStyle::art("Star", stars->transform(), "screens_star", {48, 48}, {-60, 0})->raycastTarget = false;
  auto* display = stars->gameObject()->addComponent<TotalStarCountDisplay>();
  display->starCountText =
      Ref<Text>(hudLabel("Count", stars->transform(), {130, 56}, {35, 0}, 40, TextAnchor::MiddleLeft));
}

void buildMainMenuPlaceholder(Transform* root) {
  GameObject* placeholder = GameObject::create("MainMenu Placeholder", root);
  placeholder->setActive(false);
  placeholder->addComponent<PanelProxy>()->panelTemplate = AssetProxy(kMainMenuGuid, MainMenu::kPanelName);
}

// The remote's backing behind the whole bar, and a trigger glyph either side of the powerup buttons.
void buildDeviceHints(Transform* bottomBar) {
  auto* devices = bottomBar->gameObject()->addComponent<BottomBarDevices>();
  RectTransform* backing = PanelStyle::fullScreen("RemoteBacking", bottomBar);
  backing->transform()->setAsFirstSibling();
  auto* plate = backing->gameObject()->addComponent<Image>();
  plate->color = kBackingColour;
  plate->raycastTarget = false;
  backing->gameObject()->setActive(false);
  devices->appleTvRemoteBacking = Ref<GameObject>(backing->gameObject());
  Transform* holder = bottomBar->find("Holder");
  const struct {
    const char* name;
    float x;
    Ref<Image> BottomBarDevices::*glyph;
  } triggers[] = {{"LeftTrigger", -250.0f, &BottomBarDevices::controllerLeftTriggerImage},
                  {"RightTrigger", 330.0f, &BottomBarDevices::controllerRightTriggerImage}};
  for (const auto& trigger : triggers) {
    // No picture until a device with one is active.
    RectTransform* rect = RectTransform::create(trigger.name, holder);
    rect->sizeDelta = {72.0f, 72.0f};
    rect->setAnchoredPosition({trigger.x, 0.0f});
    auto* glyph = rect->gameObject()->addComponent<Image>();
    glyph->raycastTarget = false;
    glyph->gameObject()->setActive(false);
    devices->*trigger.glyph = Ref<Image>(glyph);
  }
}

void buildGoal(Transform* scorePanel) {
  RectTransform* holder = RectTransform::create("Goal", scorePanel);
  holder->sizeDelta = {460.0f, 44.0f};
  // Just under the strip: the score panel has no room left, and the line shows only with a goal.
  holder->setAnchoredPosition({0.0f, -148.0f});
  auto* goal = holder->gameObject()->addComponent<GoalDisplay>();
  Text* text = hudLabel("Label", holder->transform(), {460, 44}, {0, 0}, 32, TextAnchor::MiddleCenter);
  text->text.clear();
  text->gameObject()->setActive(false);
  auto* dynamic = text->gameObject()->addComponent<LocalizedUIDynamicText>();
  dynamic->myText = Ref<Text>(text);
  goal->label = Ref<LocalizedUIDynamicText>(dynamic);
}

}  // namespace

void HudNavTemplate::build(Transform* root) {
  auto* top = root->find("TopBar")->gameObject()->getComponent<TopBar>();
  buildHearts(top, root->find("TopBar/TopNav"));
  buildTotalStars(root->find("TopBar/TopNav"));
  buildGoal(top->scorePanel->transform());
  buildDeviceHints(root->find("BottomBar"));
  // Panels cover the whole screen, not just its safe area.
  buildMainMenuPlaceholder(root->root());
}

}  // namespace carom
