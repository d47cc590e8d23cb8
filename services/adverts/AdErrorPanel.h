#pragma once

#include <functional>
#include <string>

#include "ui/panels/PanelComponent.h"

namespace carom {

// The shared working of the rewarded flow's two error panels: the completion comes as the context, the
// first tap closes the panel and the completion runs once the panel has moved out.
class AdErrorPanel : public PanelComponent {
 public:
  using Action = std::function<void()>;

  Action completion;
  bool debounce = false;

  void setPanelContext(const std::any& context) override;
  void panelDidTap();
  void panelDidMoveOut() override;

 protected:
  explicit AdErrorPanel(std::string logName) : logName_(std::move(logName)) {}

 private:
  std::string logName_;
};

}  // namespace carom
