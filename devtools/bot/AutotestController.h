#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/bot/AutotestAction.h"
#include "devtools/bot/AutotestActionSignature.h"
#include "devtools/bot/AutotestMode.h"
#include "engine/boot/SingletonComponent.h"
#include "foundation/startup/IBootTestBot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class AutotestTask;
class Button;
class GameObject;
class PanelMover;

// The test bot's spine: its mode and options, which task speaks for the screen that shows, the
// queue of actions that task fills and the paced loop that runs them one at a time, and the
// finger that shows every press. Presses reach the buttons as a player's do, through the
// platform's input queue. Off after start-up. Main thread.
class AutotestController : public SingletonComponent<AutotestController>, public IBootTestBot {
 public:
  using Action = std::function<void()>;
  // Puts the right task on a panel that carries none yet (the scene data of the bot's tasks).
  using TaskInstaller = std::function<void(PanelMover& panel)>;

  static constexpr float kPressCountdown = 0.35f;
  static constexpr float kIdleInterval = 0.5f;
  static constexpr double kPanelSettleSeconds = 0.75;
  static constexpr int kBotPointerId = 11;
  static constexpr float kScriptedStartDelay = 2.0f;

  // Scene data.
  Ref<AutotestTask> defaultTask;
  std::string tallPhoneNotchOverlay;  // template name; empty places none
  Ref<GameObject> fingerMover;
  Ref<GameObject> fingerUp;
  Ref<GameObject> fingerDown;
  bool canActivate = false;
  TaskInstaller taskInstaller;

  std::deque<Action> workQueue;
  AutotestMode mode = AutotestMode::none;
  std::string testBotInstance;
  bool useAssistedAiming = false;
  bool tapOnAdOffers = false;
  bool screenCapEveryButtonDown = false;
  bool screenCapAimDown = false;
  bool screenCapLocChanges = false;
  bool showFinger = true;
  float actionCountdown = 0.0f;
  std::function<void(const std::string&)> screenCaptureAction;
  bool didBoot = false;
  bool hasStarted = false;
  bool hasHandledArgs = false;
  float langCheckCountdown = 1.0f;
  int langCheckCounter = 3;
  bool shouldProcessTestScripts = false;
  // Installed by the scripted runner: starts its first test, and hears of every button not found.
  Action startScriptedRun;
  std::function<void(const std::string&)> buttonNotFound;

  // Start and stop.
  void tryStart();
  void tryStartTestbot() override { hasStarted = true; }
  void changeMode(AutotestMode newMode) { mode = newMode; }
  void bootstrap() {}
  void bootstrapDidComplete();
  static bool isTestbot() { return false; }
  static bool isReleaseTestbot() { return false; }

  // Options: the command line's "-key value", else the configuration key, else the default.
  static std::string findCommandArg(std::string_view key, std::string_view defaultValue);
  static bool findCommandFlag(std::string_view key, std::string_view defaultValue);
  void handleAnyCommandLineArgs();
  void checkLanguage();
  void checkForTallPhoneOverlay();

  // The work queue.
  void queueTask(Action action) { workQueue.push_back(std::move(action)); }
  void queueWait();
  void queueLongWait();
  void wait();
  void waitLong();
  void resetActionInterval(float seconds) { actionCountdown = seconds; }
  void fillWorkQueue();
  void forceEmptyWorkQueue() { workQueue.clear(); }

  // Screens and actions.
  AutotestTask* highestPriorityTask();
  std::string currentPanelName();
  AutotestActionSignature generateSignature(const AutotestAction& action);

  // Buttons and the finger.
  Button* getButton(std::string_view name, bool logError);
  bool buttonIsShowing(std::string_view name, bool checkParentCanvasGroup);
  std::vector<Button*> currentlyAvailableButtons(const GameObject* source);
  void pressFingerDownOnButton(Button* button);
  // Presses down on the screen point and releases there 0.1 s later, with the finger showing it;
  // `afterDown` runs just after the press goes in.
  void pressFingerDownAtScreenPoint(Vector2 screen, Action afterDown = {});
  // Presses and releases the back key, as a desktop player closes a screen.
  void pressBackKey();
  // True when a press at the button's centre would reach it (nothing drawn over it).
  static bool reachable(const Button& button);
  void moveFingerToButton(Button* button, float seconds);
  void downButton(Button* button);
  void clickButton(Button* button);
  // Interface positions are the finger layer's own coordinates.
  void moveFingerToPosition(Vector3 position, float seconds);
  void moveFingerToScreenPoint(Vector2 screen, float seconds);
  Vector3 interfacePositionForScreenPoint(Vector2 screen) const;
  void upFinger();
  void downFinger();
  void activateFinger(bool on);

  // Screenshots and the action log (which records nothing).
  void screenCapture(std::optional<std::string> context = std::nullopt);
  void logAction(std::string_view text) { (void)text; }
  void logActionError(std::string_view text) { (void)text; }
  static bool checkForExceptions() { return false; }

  // A button's screen centre; none when it is not drawn on the screen.
  static std::optional<Vector2> screenPointOf(const Button& button);

 protected:
  void awake() override;
  void update() override;

 private:
  void runActionLoop();
  bool keyboardToggle();
  void checkLanguageCountdown();
  void installMissingTasks();
  void injectDown(Vector2 screen);
  void injectUp(Vector2 screen);

  std::vector<Button*> sameNamedButtons_;
  std::vector<Ref<PanelMover>> panelsWithTasks_;
  double tasksCheckedAt_ = -1.0;
};

}  // namespace carom
