#pragma once

namespace carom {

class AutotestScriptController;

// Registers the fixed step lists that walk the shipped game's screens, in catalogue order.
void addShippedScriptedTests(AutotestScriptController& runner);

}  // namespace carom
