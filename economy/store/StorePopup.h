#pragma once

#include <any>
#include <functional>

#include "platform/core/Component.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// A store popup that closes on a tap, opened with a Context. A tap acts once until the next
// context: it pops the top panel, then runs the completion and forgets it.
class StorePopup : public PanelComponent {
 public:
  using Action = std::function<void()>;
  struct Context {
    // The completion; may be empty.
    Action action{};
  };

  Action completion;
  bool debounce = false;

  void setPanelContext(const std::any& context) override;
  void panelDidTap();

 protected:
  static void open(const char* panelName, Action completion);
  virtual void didTakeContext() {}
};

}  // namespace carom
