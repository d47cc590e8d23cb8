#pragma once

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class SimpleAnimator;

// An animated information card: its tween plays forward as the card comes in and back as it leaves.
class NewCharacterInfoPanel : public PanelComponent {
 public:
  Ref<SimpleAnimator> moveInAnimation;

  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillMoveOut() override;
};

}  // namespace carom
