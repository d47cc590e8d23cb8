/*
 * Makes at most one press per call towards the main map and reports whether it is finished. It
 * checks for the map first, then tries general actions on whatever panel is on top, then panels it
 * knows by name. The caller asks again until the answer is true, which also covers giving up.
 */
#include "devtools/script/AutotestGetBackToMap.h"

#include "devtools/script/AutotestScriptController.h"
#include "devtools/script/PanelTestAction.h"
#include "meta/events/EventTypes.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "platform/core/Objects.h"

namespace carom {
namespace {

// The first action on offer wins, so a panel with both a close and a claim button is closed. Case
// is ignored. Waiting stands last and is chosen only when no other entry is available.
constexpr const char* kAnyPanelRecoveries[] = {
    "[mapbutton]", "[pausebutton]", "[MenuButton_mainmenu]", "[yes]",          "[closebutton]", "[openButton]",
    "[claimButton]", "[ContinueButton]", "[CrateButton1]", "[ConfirmButton]", "wait...",
};

bool onAMapEvent() {
  const EventsController* events = findObjectOfType<EventsController>();
  return events != nullptr && events->currentEvent != nullptr && events->currentEvent->eventType == TimedEventType::map;
}

}  // namespace

bool AutotestGetBackToMap::getBackToMap(std::string_view callingTest) {
  using Runner = AutotestScriptController;
  // The panel name alone does not settle it, as a running map event does not count as the main
  // map.
  if (Runner::isOnRightPanel("mapPanel") && !onAMapEvent()) return true;
  Runner* runner = Runner::instance();
  if (runner == nullptr) return true;
  // Handled before the general list, so that none of its buttons is pressed on this panel.
  if (Runner::isOnRightPanel("RateOurGamePanel")) {
    runner->tryAction(PanelTestAction::button("RateOurGamePanel", "[noButton]", 1.0f));
    return false;
  }
  for (const char* action : kAnyPanelRecoveries) {
    if (Runner::attemptActionOnAnyPanel(action)) return false;
  }
  if (Runner::tryActionOnPanel("SelfieAwardPanel", "[SelfieAwardPanel]", 1.0f) ||
      Runner::tryActionOnPanel("PlayfieldHighlightPanel", "continue", 1.0f) ||
      Runner::tryActionOnPanel("LocalNotificationPermission", "[LaterButton]", 1.0f) ||
      // A pattern that dropped as a level ended, and the crafting screen its claim opens.
      Runner::tryActionOnPanel("CraftingPatternUnlockPanel", "[Claim]", 1.0f) ||
      Runner::tryActionOnPanel("CraftingPanel", "[Map]", 1.0f) ||
      // The ball-pattern offer's popups, which show no close button.
      Runner::tryActionOnPanel("PatternPurchasePanel", "[MaybeLaterButton]", 1.0f) ||
      Runner::tryActionOnPanel("PatternLastChancePanel", "[OfferGone]", 1.0f)) {
    return false;
  }
  // Marks the running test as failed but leaves the bot on, so the run can go on with the next
  // test.
  runner->setTestError("[" + std::string(callingTest) + "] do not know what to do.. got lost in the UI panel:" +
                       Runner::currentPanelName());
  return true;
}

}  // namespace carom
