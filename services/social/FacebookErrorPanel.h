#pragma once

#include <functional>

#include "ui/panels/PanelComponent.h"

namespace carom {

// The social network's error notice, "FacebookError": its context's "action" is the completion; the
// first tap closes the panel and runs the completion once, later taps do nothing.
class FacebookErrorPanel : public PanelComponent {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kPanelName = "FacebookError";

  static void showErrorPanel(Action completion);

  Action completion;
  bool debounce = false;

  void setPanelContext(const std::any& context) override;
  void panelDidTap();
};

}  // namespace carom
