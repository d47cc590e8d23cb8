#pragma once

#include <any>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class SimpleAnimator;
class Text;

// The common ground of the small panels that announce something just given and close on a tap:
// the context's completion, amount and banner, a move-in animation that must finish before a tap
// closes the panel, the appear sound by amount with its loop, and the completion run one frame
// after the panel has moved out, so a following panel opens on a settled stack. Main thread.
class AwardPanelBase : public PanelComponent {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kLoopSound = "UI_Award_Panel_Loop";

  Ref<SimpleAnimator> moveInAnimation;
  Ref<Text> bannerLabel;
  Action completion;
  bool canClose = false;
  int amount = 0;

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelDidMoveOut() override;
  virtual std::string panelName() const { return {}; }
  virtual void panelDidTap();
  // Bound to the move-in animation's trigger: forward plays the appear sound for the amount and
  // starts the loop, backward stops the loop.
  void soundEventTrigger(bool forward);
  // The appear sound for an amount.
  static const char* appearSound(int amount);

 protected:
  // Plays the move-in animation backward, then pops the panel.
  void moveOut();
};

}  // namespace carom
