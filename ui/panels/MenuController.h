#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "ui/layout/ScreenSafeController.h"
#include "ui/panels/PanelHelper.h"
#include "ui/panels/PanelMover.h"

namespace carom {

class Camera;
class RectTransform;
class ScreenSafeController;

// The panel stack on the interface root: opens panels by name with a context object, stacks
// modal ones over the current top and lets the others replace it, pops back and clears to the
// main group. Panel names are matched without regard to case. Main thread.
class MenuController : public SingletonComponent<MenuController> {
 public:
  Ref<PanelHelper> panelHelper;
  // The interface's safe-area root, set in the scene; safe-area components read it.
  Ref<ScreenSafeController> screenSafeController;
  std::string mainUIGroup = "mainmenu";
  // Scaled seconds since the scene loaded, at the last panel shown by moveInUI or moveInUINoStack.
  double lastTimePanelChanged = 0.0;

  // A new interface root named "UI Root": a scaled canvas holding the panel stack and its registry.
  static MenuController* createInterfaceRoot();

  // Entry points on the single instance; each does nothing when there is none.
  static void showUI(std::string_view uiName, std::any context = {});
  static void popUI();
  static void clearToMain();
  static std::string switchMainGroup(std::string_view panelName);
  static std::string mainGroup();
  static void hideUI(std::string_view panelName);
  static void hideUI(PanelMover* panel);
  static void reshowUI(PanelMover* panel);
  static bool panelIsShowing(std::string_view panelName);
  static void hideButtonMask();

  void showPanel(std::string_view panelName, std::any context = {});
  void moveInUI(std::string_view panelName, std::any context);
  void moveInUINoStack(std::string_view panelName, std::any context);
  // Moves a loaded panel out; the stack is left as it is.
  void hidePanel(std::string_view panelName);
  PanelMover* topPanel() const;
  PanelMover* panelWithName(std::string_view panelName) const;
  // A copy of the stack, top first.
  std::vector<PanelMover*> currentPanels() const;
  // Whether the top panel is moving in or out.
  bool panelIsMoving() const;
  // Boots the registry, hides the button mask and, with "enableFpsCounter" on, shows every
  // frame-rate counter of the interface.
  void bootstrap();

  // Interface coordinates of a point in a camera's world (the game camera when none is given).
  Vector3 uiPositionForWorldPosition(Vector3 worldPosition, const Camera* camera = nullptr);
  // Conversions through the interface camera; without one, logged and the zero vector.
  Vector3 uiPositionForScreenPosition(Vector3 screenPosition);
  Vector3 screenPositionForUIPosition(Vector3 uiPosition);
  // The scaler's reference height over the root rectangle's height.
  float verticalScaleFactor();
  // The camera on the interface root, looked up once; none for a canvas drawn straight to the screen.
  Camera* getUICamera();
  RectTransform* rootCanvasRect();

 private:
  void panelBecameAvailable(PanelMover* panel, std::string_view name, std::any context);
  void moveOutUI(PanelMover& panel, PanelMover::Completion completion);
  PanelMover* popTop();
  void pop();
  void clear();
  void markPanelChanged();
  // The interface camera's conversion of the point with z set to 0; logged and zero without the camera.
  Vector3 throughUICamera(Vector3 point, Vector3 (Camera::*convert)(Vector3) const);

  // Bottom first; entries whose panel was destroyed are skipped.
  std::vector<Ref<PanelMover>> panelStack_;
  Ref<RectTransform> rootRect_;
  Ref<Camera> uiCamera_;
  bool hasGottenCamera_ = false;
};

}  // namespace carom
