#pragma once

namespace carom {

class AutotestScriptController;

// Registers one scripted test per achievement chain: each level's goal reached with the game's own
// notifications, then collected from the progress screen.
void addAchievementChainTests(AutotestScriptController& runner);

}  // namespace carom
