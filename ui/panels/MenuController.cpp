/*
 * Keeps the order of open panels and decides what a newly opened one does to those already there.
 * An opening request goes to PanelHelper, which finds or loads the panel and calls back into
 * panelBecameAvailable, where the stack changes. Closing takes the panel off the stack first and
 * then moves it out; pop waits for that move before it shows what lies below. The stack holds
 * Refs, so a panel may be destroyed while it is listed. The remaining methods convert positions
 * between the game, the screen and the interface.
 */
#include "ui/panels/MenuController.h"

#include <algorithm>
#include <utility>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "ui/overlays/FrameRateCounter.h"

namespace carom {

MenuController* MenuController::createInterfaceRoot() {
  GameObject* root = GameObject::create("UI Root");
  root->addComponent<RectTransform>();
  root->addComponent<Canvas>();
  root->addComponent<CanvasScaler>();
  // The registry searches below its own transform, so panels and placeholders must be placed under
  // this root to be found at boot.
  auto* helper = root->addComponent<PanelHelper>();
  auto* menu = root->addComponent<MenuController>();
  menu->panelHelper = Ref<PanelHelper>(helper);
  return menu;
}

void MenuController::showUI(std::string_view uiName, std::any context) {
  if (MenuController* menu = instance()) menu->moveInUI(uiName, std::move(context));
}

void MenuController::showPanel(std::string_view panelName, std::any context) {
  moveInUI(panelName, std::move(context));
}

void MenuController::popUI() {
  if (MenuController* menu = instance()) menu->pop();
}

void MenuController::clearToMain() {
  if (MenuController* menu = instance()) menu->clear();
}

// Changes only where the next clear leads; no panel moves now. The given name is returned even
// when there is no instance to store it.
std::string MenuController::switchMainGroup(std::string_view panelName) {
  if (MenuController* menu = instance()) menu->mainUIGroup = std::string(panelName);
  return std::string(panelName);
}

std::string MenuController::mainGroup() {
  MenuController* menu = instance();
  return menu ? menu->mainUIGroup : std::string();
}

void MenuController::hideUI(std::string_view panelName) {
  MenuController* menu = instance();
  if (!menu) return;
  hideUI(menu->panelWithName(panelName));
}

void MenuController::hideUI(PanelMover* panel) {
  MenuController* menu = instance();
  if (!menu || !panel) return;
  const Ref<PanelMover> target(panel);
  // Removes every entry of the panel, since opening one that lies deeper in the stack adds a
  // second entry. The panel below is not shown again, unlike after pop.
  std::erase_if(menu->panelStack_, [&target](const Ref<PanelMover>& entry) { return entry == target; });
  panel->movePanelOut(nullptr);
}

void MenuController::reshowUI(PanelMover* panel) {
  // Goes back through showUI with the context the panel was last given, so a panel that is no
  // longer showing moves in with the same data.
  if (panel) showUI(panel->panelKey(), panel->panelContext);
}

bool MenuController::panelIsShowing(std::string_view panelName) {
  MenuController* menu = instance();
  PanelHelper* helper = menu ? menu->panelHelper.get() : nullptr;
  return helper && helper->panelIsShowing(panelName);
}

void MenuController::hideButtonMask() {
  if (panelIsShowing("playfieldHighlightPanel")) popUI();
}

void MenuController::moveInUI(std::string_view panelName, std::any context) {
  PanelHelper* helper = panelHelper.get();
  if (!helper) {
    KDebug::LogError("[MenuController] Cannot find UI with name: " + std::string(panelName) + " (no panel registry)",
                     gameObject());
    return;
  }
  // The load may end after this call returns, so the callback holds a Ref to check that the
  // controller still exists, and its own copy of the name. For a loaded panel the callback runs
  // before getOrLoadPanel returns.
  const Ref<MenuController> self(this);
  helper->getOrLoadPanel(
      panelName, [self, name = std::string(panelName), context = std::move(context)](PanelMover* panel) mutable {
        if (MenuController* menu = self.get()) menu->panelBecameAvailable(panel, name, std::move(context));
      });
}

void MenuController::panelBecameAvailable(PanelMover* panel, std::string_view name, std::any context) {
  if (!panel) {
    KDebug::LogError("[MenuController] Cannot find UI with name: " + std::string(name), gameObject());
    return;
  }
  // A panel already on top gets no second entry. If it is showing, it is only told to show again
  // and the new context is dropped; otherwise it moves in with the new context.
  if (topPanel() == panel) {
    if (panel->isShowing()) {
      panel->reShow();
      return;
    }
    panelHelper->showPanelWithContext(*panel, std::move(context));
    markPanelChanged();
    return;
  }
  // A non-modal panel replaces just the top entry. From [A, B], opening modal C gives [A, B, C],
  // while opening non-modal C moves B out and gives [A, C].
  if (topPanel() && !panel->panelIsModal) {
    if (PanelMover* replaced = popTop()) replaced->movePanelOut(nullptr);
  }
  panelHelper->showPanelWithContext(*panel, std::move(context));
  markPanelChanged();
  // Pushed last, so whatever the move in calls directly still sees the stack without this panel.
  panelStack_.emplace_back(panel);
}

// The panel gets no stack entry, so pop and clear do not move it out; hidePanel or hideUI does
// that by name.
void MenuController::moveInUINoStack(std::string_view panelName, std::any context) {
  PanelHelper* helper = panelHelper.get();
  if (!helper) return;
  const Ref<MenuController> self(this);
  helper->getOrLoadPanel(
      panelName, [self, name = std::string(panelName), context = std::move(context)](PanelMover* panel) mutable {
        MenuController* menu = self.get();
        if (!menu) return;
        if (!panel) {
          KDebug::LogError("[MenuController] Cannot find UI with name: " + name, menu->gameObject());
          return;
        }
        menu->panelHelper->showPanelWithContext(*panel, std::move(context));
        menu->markPanelChanged();
      });
}

void MenuController::hidePanel(std::string_view panelName) {
  if (PanelHelper* helper = panelHelper.get()) helper->hideUI(panelName, nullptr);
}

void MenuController::pop() {
  KDebug::Log("[MenuController] Pop UI", gameObject());
  // The entry goes before the move starts, so the completion finds the panel below as the top.
  // From [A, B], B moves out and A is shown again; from [A], nothing is left and clear opens the
  // main group.
  PanelMover* top = popTop();
  if (!top) {
    clear();
    return;
  }
  const Ref<MenuController> self(this);
  moveOutUI(*top, [self] {
    MenuController* menu = self.get();
    if (!menu) return;
    if (PanelMover* below = menu->topPanel()) {
      reshowUI(below);
    } else {
      menu->clear();
    }
  });
}

void MenuController::clear() {
  KDebug::LogOrange("CLEAR TO MAIN " + mainUIGroup, gameObject());
  // Each pass removes the panel that topPanel found, so the loop ends. Panels move out from the
  // top down without waiting for one another, and the main group is requested at once.
  while (PanelMover* top = topPanel()) {
    KDebug::Log("moveOutUI" + top->panelKey(), gameObject());
    popTop();
    moveOutUI(*top, nullptr);
  }
  // Drops entries of destroyed panels, which topPanel skips and which may remain at the bottom.
  panelStack_.clear();
  moveInUI(mainUIGroup, {});
}

void MenuController::moveOutUI(PanelMover& panel, PanelMover::Completion completion) {
  KDebug::Log("move out ui " + panel.panelKey(), gameObject());
  panel.movePanelOut(std::move(completion));
}

PanelMover* MenuController::topPanel() const {
  for (auto entry = panelStack_.rbegin(); entry != panelStack_.rend(); ++entry) {
    if (PanelMover* panel = entry->get()) return panel;
  }
  return nullptr;
}

// Unlike topPanel, this also discards the destroyed entries it passes: with A below two destroyed
// panels, one call removes all three entries and returns A.
PanelMover* MenuController::popTop() {
  while (!panelStack_.empty()) {
    PanelMover* panel = panelStack_.back().get();
    panelStack_.pop_back();
    if (panel) return panel;
  }
  return nullptr;
}

PanelMover* MenuController::panelWithName(std::string_view panelName) const {
  const PanelHelper* helper = panelHelper.get();
  return helper ? helper->getLoadedPanel(panelName) : nullptr;
}

std::vector<PanelMover*> MenuController::currentPanels() const {
  std::vector<PanelMover*> panels;
  for (auto entry = panelStack_.rbegin(); entry != panelStack_.rend(); ++entry) {
    if (PanelMover* panel = entry->get()) panels.push_back(panel);
  }
  return panels;
}

bool MenuController::panelIsMoving() const {
  const PanelMover* top = topPanel();
  return top && top->panelIsMoving();
}

void MenuController::bootstrap() {
  if (PanelHelper* helper = panelHelper.get()) {
    // The registry comes first because hideButtonMask looks its panel up by name, and before this
    // call no panel is registered.
    helper->bootstrap();
  } else {
    KDebug::LogError("[MenuController] no panel registry is set", gameObject());
  }
  hideButtonMask();
  if (EnvironmentController::instance().boolForKey("enableFpsCounter", false)) {
    for (FrameRateCounter* counter : gameObject()->getComponentsInChildren<FrameRateCounter>(true)) {
      counter->gameObject()->setActive(true);
    }
  }
}

RectTransform* MenuController::rootCanvasRect() {
  if (!rootRect_) rootRect_ = Ref<RectTransform>(gameObject()->getComponent<RectTransform>());
  return rootRect_.get();
}

Camera* MenuController::getUICamera() {
  if (!hasGottenCamera_) {
    // Set before the lookup so that a missing camera is remembered too; a camera added to the root
    // later is not picked up.
    hasGottenCamera_ = true;
    uiCamera_ = Ref<Camera>(gameObject()->getComponent<Camera>());
  }
  return uiCamera_.get();
}

float MenuController::verticalScaleFactor() {
  const CanvasScaler* scaler = gameObject()->getComponent<CanvasScaler>();
  const RectTransform* root = rootCanvasRect();
  const float height = root != nullptr ? root->rect().height : 0.0f;
  // Without a scaler or a positive height the factor is 1, which also avoids a division by zero.
  // With a reference height of 1080 and a root height of 2160 the result is 0.5.
  if (scaler == nullptr || height <= 0.0f) return 1.0f;
  return scaler->referenceResolution.y / height;
}

Vector3 MenuController::uiPositionForWorldPosition(Vector3 worldPosition, const Camera* camera) {
  if (camera == nullptr) camera = Camera::main();
  if (camera == nullptr) return {};
  if (const Camera* ui = getUICamera()) {
    // The screen is the common ground of the two cameras: the game camera projects the point onto
    // it and the interface camera takes it back into its own world.
    Vector3 point = ui->screenToWorldPoint(camera->worldToScreenPoint(worldPosition));
    point.z = 0.0f;
    return point;
  }
  const RectTransform* root = rootCanvasRect();
  if (root == nullptr) return {};
  const Vector3 viewport = camera->worldToViewportPoint(worldPosition);
  const Vector3 scale = root->transform()->localScale();
  // Viewport coordinates are fractions of the view. A point at (0.5, 0.25) on a 1920 by 1080 root
  // with scale 0.5 gives (480, 135).
  return {viewport.x * root->rect().width * scale.x, viewport.y * root->rect().height * scale.y, 0.0f};
}

Vector3 MenuController::uiPositionForScreenPosition(Vector3 screenPosition) {
  return throughUICamera(screenPosition, &Camera::screenToWorldPoint);
}

Vector3 MenuController::screenPositionForUIPosition(Vector3 uiPosition) {
  return throughUICamera(uiPosition, &Camera::worldToScreenPoint);
}

// The conversion is passed as a member pointer, so both directions share the camera check and the
// flattening of z.
Vector3 MenuController::throughUICamera(Vector3 point, Vector3 (Camera::*convert)(Vector3) const) {
  const Camera* ui = getUICamera();
  if (ui == nullptr) {
    KDebug::LogError("[MenuController] Failed to get the UI camera");
    return {};
  }
  Vector3 converted = (ui->*convert)(point);
  converted.z = 0.0f;
  return converted;
}

void MenuController::markPanelChanged() { lastTimePanelChanged = Time::timeSinceLevelLoad(); }

}  // namespace carom
