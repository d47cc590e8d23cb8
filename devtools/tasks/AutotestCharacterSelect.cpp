/*
 * Puts a scroll entry that does nothing ahead of each button's own entries, which the shop task's
 * offerButton then adds.
 */
#include "devtools/tasks/AutotestCharacterSelect.h"

#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"

namespace carom {

void AutotestCharacterSelect::offerButton(Button& button) {
  actions.emplace_back("Scroll To [" + button.gameObject()->name() + "]", [] {});
  AutotestShop::offerButton(button);
}

}  // namespace carom
