#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelHelper.h"
#include "ui/panels/PanelMover.h"

namespace carom {

// The panel stack on the interface root: opens panels by name with a context object, stacks
// modal ones over the current top and lets the others replace it, pops back and clears to the
// main group. Panel names are matched without regard to case. Main thread.
class MenuController : public SingletonComponent<MenuController> {
 public:
  Ref<PanelHelper> panelHelper;
  std::string mainUIGroup = "mainmenu";
  // Scaled seconds since the scene loaded, at the last panel shown by moveInUI or moveInUINoStack.
  double lastTimePanelChanged = 0.0;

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
  void bootstrap();

 private:
  void panelBecameAvailable(PanelMover* panel, std::string_view name, std::any context);
  void moveOutUI(PanelMover& panel, PanelMover::Completion completion);
  PanelMover* popTop();
  void pop();
  void clear();
  void markPanelChanged();

  // Bottom first; entries whose panel was destroyed are skipped.
  std::vector<Ref<PanelMover>> panelStack_;
};

}  // namespace carom
