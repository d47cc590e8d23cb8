/*
 * Keeps an action with its key and runs it on request; an empty function does nothing.
 */
#include "devtools/bot/AutotestAction.h"

#include <utility>

#include "engine/text/AsciiCase.h"

namespace carom {

// The lowered copy reads the member key, already set because it is declared first, not the
// moved-from parameter.
AutotestAction::AutotestAction(std::string actionKey, std::function<void()> action)
    : key(std::move(actionKey)), keyToLowered(AsciiCase::toLower(key)), actionToTake(std::move(action)) {}

void AutotestAction::performAction() const {
  if (actionToTake) actionToTake();
}

}  // namespace carom
