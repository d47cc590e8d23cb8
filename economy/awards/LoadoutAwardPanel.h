#pragma once

#include <any>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class Image;
class SimpleAnimator;
class Text;

// The panel "LoadoutAwardPanel" that announces loadout boxes just given; its context is an
// AwardContext with the amount and the completion. The first tap closes it; its completion runs once the panel has
// played back out.
class LoadoutAwardPanel : public PanelComponent {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kPanelName = "LoadoutAwardPanel";

  Ref<SimpleAnimator> moveInAnimation;
  Ref<Image> particleQuad;
  Ref<Text> coinAmount;
  Action completion;
  bool debounce = false;

  // Gives the player `amount` loadout boxes (not paid) and opens the panel.
  static void awardLoadoutBox(int amount, Action completion);

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelDidMoveOut() override;
  void panelDidTap();
};

}  // namespace carom
