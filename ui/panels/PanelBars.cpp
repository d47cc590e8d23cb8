/*
 * Logs the missing bars once per run, through a flag that all PanelBars objects share.
 */
#include "ui/panels/PanelBars.h"

#include "engine/logging/KDebug.h"

namespace carom {

void PanelBars::standingIn() {
  static bool said = false;
  if (said) return;
  said = true;
  KDebug::LogWarning("[PanelBars] Not installed; panels set only the close button");
}

}  // namespace carom
