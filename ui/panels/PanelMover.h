#pragma once

#include <any>
#include <functional>
#include <string>

#include "platform/canvas/CanvasGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelMoverState.h"

namespace carom {

// Moves one panel on and off the screen through its tween and tells the panel's components what
// is happening with the panel messages. A panel without a tween moves within the call; otherwise
// completions run from the tween's frame update. Main thread.
class PanelMover : public Component {
 public:
  using Completion = std::function<void()>;

  // A modal panel stacks above the current top instead of replacing it.
  bool panelIsModal = false;
  // The context the panel was last opened with (empty = none); cleared once it has moved out.
  std::any panelContext;
  // The tween that moves the panel; none shows and hides it at once.
  Ref<SimpleAnimator> panelMover;

  PanelMoverState panelState() const { return panelState_; }
  // The object's name in lower case, taken at the first call.
  const std::string& panelKey();
  void bootstrap();
  bool panelDidBoot() const { return panelHasBooted_; }
  bool isShowing() const;
  bool panelIsMoving() const;
  void movePanelIn(Completion completion);
  void movePanelOut(Completion completion);
  void reShow();
  void park();
  void forcePark();
  void unpark();
  void setVisible(bool visible);
  // Bound to the panel's background: presses the shared close button when there is one.
  void panelBackgroundWasTapped();

 private:
  void broadcast(const char* message, const std::any& argument = {});
  void sendContext();
  void finishMoveIn(const Completion& completion);
  void finishMoveOut(const Completion& completion);

  PanelMoverState panelState_ = PanelMoverState::unknown;
  bool panelHasBooted_ = false;
  bool keyTaken_ = false;
  std::string myPanelKey_;
  Ref<CanvasGroup> canvasGroup_;
};

}  // namespace carom
