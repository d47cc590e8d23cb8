/*
 * Carries a completion from the opening call through the panel's context to the moment the panel
 * has left. A tap merely starts the closing; panelDidMoveOut() runs the completion.
 */
#include "screens/notices/FreeStorageSpaceWarningPanel.h"

#include "engine/logging/KDebug.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/panels/MenuController.h"

namespace carom {

void FreeStorageSpaceWarningPanel::showFreeStorageSpaceWarningPanel(Action completion) {
  MenuController::showUI(kPanelName, std::move(completion));
}

void FreeStorageSpaceWarningPanel::setPanelContext(const std::any& context) {
  if (const Action* action = contextAs<Action>(context)) completion = *action;
  debounce = false;
}

void FreeStorageSpaceWarningPanel::panelDidMoveIn() {
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logNonCriticalEvent("LOW_FREE_STORAGE");
}

void FreeStorageSpaceWarningPanel::panelDidTap() {
  // A second tap while the panel is leaving would pop whatever UI lies beneath it.
  if (debounce) return;
  debounce = true;
  KDebug::LogBlue("[FreeStorageSpaceWarningPanel] Panel did tap");
  MenuController::popUI();
}

void FreeStorageSpaceWarningPanel::panelDidMoveOut() {
  if (!completion) return;
  const Action run = std::move(completion);
  // Emptied before the call, so a completion that opens this panel again can store a new one
  // without losing it.
  completion = nullptr;
  run();
}

}  // namespace carom
