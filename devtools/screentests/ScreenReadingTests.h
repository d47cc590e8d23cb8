#pragma once

namespace carom {

class AutotestScriptController;

// Registers the tests that read the screen at every step, in catalogue order: the level ranges
// between the runner's first and last level, then the events' tests.
void addScreenReadingTests(AutotestScriptController& runner);

}  // namespace carom
