/*
 * Routes a back press, from the back key or a controller's Menu button, to the first step that can
 * answer it. start runs a routine that polls until the menu exists and the game has booted, and
 * update ignores presses until then. After that, handleBackPress walks a table of steps and stops
 * at the first that returns true, so the table's order is the priority between panels, dialogs and
 * the quit question.
 */
#include "ui/panels/BackButtonHandler.h"

#include "engine/logging/KDebug.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/input/InputSystem.h"
#include "platform/input/controller/ControllerSystem.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/panels/BackButtonPanelControl.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr float kBootPollSeconds = 0.5f;

// A showing panel answers the back key through its own operation of that name, sent as a message.
bool pressOnShowingPanel(const char* panelName, const char* operation) {
  if (!MenuController::panelIsShowing(panelName)) return false;
  MenuController* menu = MenuController::instance();
  PanelMover* panel = menu ? menu->panelWithName(panelName) : nullptr;
  // When the broadcast returns false the press is not used up, and the walk goes on to the next
  // step.
  return panel && panel->gameObject()->broadcastMessage(operation, SendMessageOptions::DontRequireReceiver);
}

bool tapToDismissHandled() {
  BackButtonPanelControl* control = findObjectOfType<BackButtonPanelControl>();
  return control && control->handleBackButton();
}

bool areYouSureAnswered() {
  AreYouSurePopup* popup = findObjectOfType<AreYouSurePopup>();
  return popup && popup->handleBackButton();
}

bool mainMenuSwallowed() {
  // With both panels showing, the press is used up without any action, so the quit question in the
  // next step is not asked.
  return MenuController::panelIsShowing("ProgressPanel") && MenuController::panelIsShowing("ChestOpenPanel");
}

bool quitQuestionAsked() {
  if (!MenuController::panelIsShowing(MenuController::mainGroup())) return false;
  // The press counts as handled once the question is put; quitting itself is left to the callback.
  AreYouSurePopup::showAreYouSure(
      "MENU_LABEL_QUIT_CONFIRM", std::nullopt, std::nullopt, std::nullopt, [] { Application::quit(); }, nullptr);
  return true;
}

// One entry of the back table. handled is a plain function pointer, so the lambdas in the table
// can capture nothing; true means the press is used up.
struct BackStep {
  const char* logLine;
  bool (*handled)();
};

// Keep the are-you-sure step ahead of the quit question: with that question already open, another
// back press then reaches the popup before the step that would ask again.
const BackStep kBackSteps[] = {
    {"[BackButtonHandler] Back button is happening! Check for tap-to-dismiss panels first", tapToDismissHandled},
    {"[BackButtonHandler] No tap-to-dismiss panels... Check for standard close button",
     [] { return CloseButton::canHandleBackButton(); }},
    {"[BackButtonHandler] Check for high score panel...",
     [] { return pressOnShowingPanel("HighScorePanel", "closeWasPressed"); }},
    {"[BackButtonHandler] Check for rate our game panel...",
     [] { return pressOnShowingPanel("RateOurGamePanel", "DeclineRateButtonPressed"); }},
    {"[BackButtonHandler] Check for local notification permission panel...",
     [] {
       if (!MenuController::panelIsShowing("LocalNotificationPermission")) return false;
       KDebug::LogBlue("maybe handling!");
       return pressOnShowingPanel("LocalNotificationPermission", "maybeButtonWasPressed");
     }},
    {"[BackButtonHandler] Close button is not showing, maybe the pause button?",
     [] { return CloseButton::canHandlePauseButton(); }},
    {"[BackButtonHandler] Pause button is not showing, maybe the pause panel?",
     [] { return pressOnShowingPanel("PausePanel", "resumeButtonWasPressed"); }},
    {"[BackButtonHandler] No pause panel... Probably a special case... Check for are you sure panel",
     areYouSureAnswered},
    // The ball-pattern offer's popups may show no close button: the back key puts the offer off as
    // their own buttons do. A question asked over them is answered first, by the step above.
    {"[BackButtonHandler] Check for ball pattern offer panels...",
     [] {
       // The second panel gets its message only if the first did not take the press, so one press
       // never answers both.
       return pressOnShowingPanel("PatternPurchasePanel", "maybeLaterButtonWasPressed") ||
              pressOnShowingPanel("PatternLastChancePanel", "confirmOfferGoneButtonWasPressed");
     }},
    {"[BackButtonHandler] No bomb panel... Check for main menu panels that aren't the map panel...", mainMenuSwallowed},
    {"[BackButtonHandler] No main menu panels that aren't the map panel... Check for app exit I guess...",
     quitQuestionAsked},
};

}  // namespace

void BackButtonHandler::start() { startRoutine(waitForBoot()); }

Routine BackButtonHandler::waitForBoot() {
  co_await waitForSeconds(kBootPollSeconds);
  // An unset gameHasBooted counts as booted, so then only the menu is awaited.
  while (!(MenuController::instance() && (!gameHasBooted || gameHasBooted()))) {
    co_await waitForSeconds(kBootPollSeconds);
  }
  hasBooted_ = true;
}

void BackButtonHandler::update() {
  if (hasBooted_ && backPressedThisFrame()) handleBackPress();
}

bool BackButtonHandler::backPressedThisFrame() const {
  const InputSystem* input = InputSystem::current();
  // Either input source may be absent. Key and controller in the same frame count as one press.
  if (input && input->backKeyUp()) return true;
  const ControllerSystem* controllers = ControllerSystem::current();
  return controllers && controllers->wasPressedThisFrame("Menu");
}

bool BackButtonHandler::handleBackPress() {
  for (const BackStep& step : kBackSteps) {
    // Logged before the test, so the last step line in the log names the step that took the press.
    KDebug::LogPink(step.logLine, gameObject());
    if (step.handled()) return true;
  }
  KDebug::LogPink("[BackButtonHandler] Please wait may be showing... So we do nuzzink", gameObject());
  return false;
}

}  // namespace carom
