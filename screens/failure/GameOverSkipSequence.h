#pragma once

#include <any>
#include <functional>

#include "platform/core/Component.h"
#include "playfield/director/services/ResultPanelContexts.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// The full-screen tap receiver shown while the victory sequence plays (panel
// "GameOverSkipSequence"): the first tap after each context runs the skip action; later taps do
// nothing.
class GameOverSkipSequence : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "GameOverSkipSequence";
  using Action = std::function<void()>;
  using Context = GameOverSkipContext;

  Action skipWasPressedAction;
  bool hasBeenTapped = false;

  static void showGameOverSkipReceiver(Action skipAction);
  void setPanelContext(const std::any& context) override;
  void skipPressed();
};

}  // namespace carom
