#pragma once

#include <any>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Image;
class SimpleAnimator;
class Text;

// The panel "LoadoutAwardPanel" that announces loadout boxes just given; its context is {"amount",
// "action"}. The first tap closes it; its completion runs once the panel has played back out.
class LoadoutAwardPanel : public Component {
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

  void setPanelContext(const std::any& context);
  void panelWillMoveIn();
  void panelDidMoveIn();
  void panelDidMoveOut();
  void panelDidTap();

 protected:
  void awake() override;
};

}  // namespace carom
