#include "app/InterfaceScene.h"

#include <memory>

#include "economy/awards/AwardPanelTemplates.h"
#include "economy/chestreveal/ChestRevealTemplates.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/UIInputModule.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "playfield/powerups/BuyPowerupPanelTemplate.h"
#include "playfield/powerups/InteractionPanelTemplate.h"
#include "screens/LevelScreens.h"
#include "screens/hud/HudBars.h"
#include "screens/hud/HudTemplate.h"
#include "ui/panels/PanelBars.h"
#include "ui/controller/ControllerSupportManager.h"
#include "ui/layout/ScreenSafeController.h"
#include "ui/overlays/FrameRateCounter.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// Shown when the configuration no longer supports this build.
void buildUpdateNeededPanel(Transform* root) {
  RectTransform* rect = PanelStyle::fullScreen("UpdateNeededPanel", root);
  rect->gameObject()->addComponent<PanelMover>()->panelIsModal = true;
  PanelStyle::backdrop(rect->transform());
  RectTransform* card = PanelStyle::card(rect->transform(), {PanelStyle::kCardWidth, 600});
  PanelStyle::label("Title", card->transform(), {800, 120}, {0, 180}, PanelStyle::kTitleSize, PanelStyle::kInk)->text =
      "Update needed";
  PanelStyle::label("Message", card->transform(), {800, 300}, {0, -60}, PanelStyle::kBodySize, PanelStyle::kInk)->text =
      "A newer version of Carom is available. Please update to keep playing.";
}

// The frame-rate counter in the top-left corner, off until the configuration turns it on.
void buildFrameRateCounter(Transform* root) {
  RectTransform* rect = RectTransform::create("FrameRateCounter", root);
  rect->anchorMin = {0.0f, 1.0f};
  rect->anchorMax = {0.0f, 1.0f};
  rect->pivot = {0.0f, 1.0f};
  rect->sizeDelta = {240.0f, 76.0f};
  rect->setAnchoredPosition({24.0f, -24.0f});
  // A dark plate keeps the figure readable over any theme's sky.
  rect->gameObject()->addComponent<Image>()->color = Rgba{0.0f, 0.0f, 0.0f, 0.55f};
  RectTransform* text = RectTransform::create("Label", rect->transform());
  text->stretchToParent();
  auto* label = text->gameObject()->addComponent<Text>();
  label->fontSize = 44;
  label->color = Rgba::white();
  label->alignment = TextAnchor::MiddleCenter;
  rect->gameObject()->addComponent<FrameRateCounter>()->label = label;
  rect->gameObject()->setActive(false);
}

}  // namespace

void buildInterfaceScene(Scene) {
  GameObject* root = GameObject::create("UI Root");
  root->addComponent<RectTransform>();
  root->addComponent<Canvas>();
  root->addComponent<CanvasScaler>();
  auto* helper = root->addComponent<PanelHelper>();
  auto* menu = root->addComponent<MenuController>();
  menu->panelHelper = Ref<PanelHelper>(helper);
  RectTransform* safeArea = RectTransform::create("SafeArea", root->transform());
  safeArea->anchorMin = {0.0f, 0.0f};
  safeArea->anchorMax = {1.0f, 1.0f};
  safeArea->sizeDelta = {0.0f, 0.0f};
  menu->screenSafeController = Ref<ScreenSafeController>(safeArea->gameObject()->addComponent<ScreenSafeController>());
  auto* controllerSupport = root->addComponent<ControllerSupportManager>();
  controllerSupport->InputModule = Ref<UIInputModule>(root->addComponent<UIInputModule>());
  HudTemplate::build(safeArea->transform());
  PanelBars::install(std::make_shared<HudBars>());
  buildUpdateNeededPanel(root->transform());
  // Givers' rewards come out of the chest reveal once it stands here; award panels open by name.
  ChestRevealTemplates::buildPanel(root->transform());
  AwardPanelTemplates::buildPanels(root->transform());
  // The powerup buttons open the buy and claim panels by name; the mallet and bomb pick through the
  // interaction layer.
  BuyPowerupPanelTemplate::buildPanels(root->transform());
  InteractionPanelTemplate::buildPanel(root->transform());
  // The director's success call goes through the level screens; their panels join the interface
  // once the map screen is there to return to (LevelFlow plays on without one meanwhile).
  LevelScreens::registerAll();
  LevelScreens::install();
  buildFrameRateCounter(root->transform());
}

}  // namespace carom
