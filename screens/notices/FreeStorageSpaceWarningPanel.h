#pragma once

#include <functional>

#include "ui/panels/PanelComponent.h"

namespace carom {

// The one-shot low-storage warning of the map's popup chain (panel "FreeStorageSpaceWarningPanel"):
// the first tap after it opens closes it, and its completion runs once it has left.
class FreeStorageSpaceWarningPanel : public PanelComponent {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kPanelName = "FreeStorageSpaceWarningPanel";

  Action completion;
  bool debounce = false;

  // Opens the panel with the completion (may be empty) as its context.
  static void showFreeStorageSpaceWarningPanel(Action completion);

  void setPanelContext(const std::any& context) override;
  // A showing without a context (the map's) takes its first tap too, so it can always be closed.
  void panelWillMoveIn() override { debounce = false; }
  void panelDidMoveIn() override;
  void panelDidTap();
  void panelDidMoveOut() override;
};

}  // namespace carom
