/*
 * Opens the restore confirmation with the caller's completion and then plays its sound through the
 * current playfield sound service; a log line marks when the popup takes its context.
 */
#include "economy/store/RestoreCompletePanel.h"

#include "engine/logging/KDebug.h"
#include "playfield/director/services/PlayfieldSound.h"

namespace carom {

void RestoreCompletePanel::showRestoreCompletePanel(Action completion) {
  KDebug::LogYellow("[RestoreCompletePanel] showing the restore confirmation");
  open(kPanelName, std::move(completion));
  PlayfieldSound::current().playSoundEvent("UI_Character_Appear_Wumble");
}

void RestoreCompletePanel::didTakeContext() { KDebug::LogGreen("[RestoreCompletePanel] took its context"); }

}  // namespace carom
