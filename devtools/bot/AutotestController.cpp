/*
 * Plays the game by itself: it finds the task of the screen on show, lets that task queue actions
 * and runs them one at a time with pauses between. update() does nothing until
 * bootstrapDidComplete() has run, and tryStart() then reads the arguments and picks soak or
 * scripted play. Presses reach the game as injected pointer events at a button's centre, while a
 * finger image moves along for whoever is watching. Delayed steps hold Ref handles and test them
 * again, because a button or the controller can be gone by the time they run.
 */
#include "devtools/bot/AutotestController.h"

#include <algorithm>
#include <cmath>

#include "devtools/bot/AutotestPanelModeChanger.h"
#include "devtools/bot/AutotestTask.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/collections/ListExtensions.h"
#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "engine/text/StringExtensions.h"
#include "foundation/clock/TimeController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "playfield/aim/DragInput.h"
#include "screens/hud/BottomBar.h"
#include "screens/hud/TopBar.h"
#include "ui/localization/Language.h"
#include "ui/localization/LocalizationController.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMover.h"

namespace carom {
namespace {

constexpr const char* kSaveGamePanel = "SaveGamePanel";

bool isActiveButton(const Button* button) { return button && button->gameObject()->activeInHierarchy(); }

void appendActiveButtons(const GameObject* under, std::vector<Button*>& into) {
  if (under == nullptr || !under->activeInHierarchy()) return;
  for (Button* button : under->getComponentsInChildren<Button>()) {
    if (isActiveButton(button)) into.push_back(button);
  }
}

}  // namespace

void AutotestController::awake() {
  SingletonComponent::awake();
  activateFinger(false);
}

// Clears any mode chosen before the boot ended, so the bot stays idle until tryStart() or the
// keyboard sets one.
void AutotestController::bootstrapDidComplete() {
  mode = AutotestMode::none;
  didBoot = true;
}

// The command line wins over the environment, and the environment over the default. The key "soak"
// is looked up as "-soak" on the command line but without the dash in the environment. An empty
// command-line value counts as not given.
std::string AutotestController::findCommandArg(std::string_view key, std::string_view defaultValue) {
  std::string fromLine = BuildTimeConfig::runTimeArgForFlag("-" + std::string(key));
  if (!fromLine.empty()) return fromLine;
  if (std::optional<std::string> configured = EnvironmentController::instance().objectForKey(key)) return *configured;
  return std::string(defaultValue);
}

bool AutotestController::findCommandFlag(std::string_view key, std::string_view defaultValue) {
  return MathExtensions::parseBool(std::string_view(findCommandArg(key, defaultValue)), false);
}

void AutotestController::handleAnyCommandLineArgs() {
  // The arguments are read once per controller, so a later tryStart() keeps the settings of the
  // first.
  if (hasHandledArgs) return;
  hasHandledArgs = true;
  testBotInstance = findCommandArg("autoTestBot", "unknown");
  screenCapEveryButtonDown = findCommandFlag("screenCaptureMode", "NO");
  screenCapAimDown = findCommandFlag("screenCaptureAim", "NO");
  screenCapLocChanges = findCommandFlag("screenCaptureLoc", "NO");
  showFinger = findCommandFlag("showFinger", "YES");
  useAssistedAiming = findCommandFlag("betterAim", "NO");
  checkLanguage();
  if (LocalizationController* texts = findObjectOfType<LocalizationController>()) {
    texts->unfoundLogsError = findCommandFlag("showLocErrors", "NO");
  }
  const float timeScale = MathExtensions::parseFloat(std::string_view(findCommandArg("timeScale", "1")), 1.0f);
  // A scale of 1, within a small tolerance, leaves the time controller alone. Otherwise the new
  // normal scale is set first, because setTimeToNormal() then switches to it.
  if (std::fabs(timeScale - 1.0f) > 1e-5f) {
    TimeController::setNormalTimeScale(timeScale);
    TimeController::setTimeToNormal();
  }
  tapOnAdOffers = findCommandFlag("tapOnAds", "NO");
  DragInput::setUseForwardControlStyle(AsciiCase::equal(findCommandArg("control", "reverse"), "forward"));
}

void AutotestController::checkLanguage() {
  const std::string wanted = findCommandArg("language", "");
  if (wanted.empty()) return;
  const std::optional<Language> language = Languages::parse(wanted);
  if (!language) {
    KDebug::LogWarning("[AutotestController] No language is called " + wanted);
    return;
  }
  LocalizationController* texts = findObjectOfType<LocalizationController>();
  // Setting the language is skipped when it is already current, which matters because
  // checkLanguageCountdown() calls this repeatedly.
  if (texts != nullptr && texts->currentLanguage != *language) texts->setLanguage(*language, false);
}

void AutotestController::checkForTallPhoneOverlay() {
  if (!findCommandFlag("iPhoneX", "NO")) return;
  MenuController* menu = findObjectOfType<MenuController>();
  if (menu == nullptr) return;
  if (!tallPhoneNotchOverlay.empty()) instantiate(tallPhoneNotchOverlay, menu->transform());
  if (ScreenSafeController* safe = menu->screenSafeController.get()) safe->forceiPhoneX();
  // Posted last, so listeners that lay themselves out again find the overlay and the forced safe
  // area in place.
  NotificationServer::instance().postNotification("ScreenResolutionChanged");
}

// Soak play sets the action loop going at once. Scripted play leaves that loop idle and calls
// startScriptedRun after a delay; the hook is tested again then, since it may have been cleared
// meanwhile.
void AutotestController::tryStart() {
  handleAnyCommandLineArgs();
  checkForTallPhoneOverlay();
  if (findCommandFlag("soak", "NO")) {
    KDebug::LogGreen("[AUTOTESTCONTROLLER] Running SOAK test");
    changeMode(AutotestMode::autoplay);
    return;
  }
  changeMode(AutotestMode::scripted);
  KDebug::LogGreen("[AUTOTESTCONTROLLER] Running scripted test");
  if (!startScriptedRun) return;
  AnimationHelper::playAfterDelay(this, kScriptedStartDelay, [self = Ref<AutotestController>(this)] {
    if (self && self->startScriptedRun) self->startScriptedRun();
  });
}

// The wait goes through the queue, so the pause falls after the actions queued before it and not
// at the moment of this call.
void AutotestController::queueWait() {
  queueTask([self = Ref<AutotestController>(this)] {
    if (AutotestController* controller = self.get()) controller->wait();
  });
}

void AutotestController::queueLongWait() {
  queueTask([self = Ref<AutotestController>(this)] {
    if (AutotestController* controller = self.get()) controller->waitLong();
  });
}

// Meant to run as a queued action: the positive countdown it leaves is still there when
// runActionLoop() ends, so the idle interval does not replace it.
void AutotestController::wait() { actionCountdown = PlatformRandom::range(0.25f, 0.4f); }

void AutotestController::waitLong() { actionCountdown = PlatformRandom::range(3.25f, 5.4f); }

// Asks the task of the current screen for more actions. In scriptedAutoplay a screen whose task
// carries a mode changer switches the mode instead and queues nothing; a switch to scripted also
// flags that the test scripts should go on.
void AutotestController::fillWorkQueue() {
  AutotestTask* task = highestPriorityTask();
  if (task == nullptr) return;
  if (mode == AutotestMode::scriptedAutoplay) {
    if (const auto* changer = task->getComponent<AutotestPanelModeChanger>()) {
      changeMode(changer->changeTo);
      if (changer->changeTo == AutotestMode::scripted) shouldProcessTestScripts = true;
      return;
    }
  }
  task->queueTasks();
}

void AutotestController::installMissingTasks() {
  if (!taskInstaller) return;
  MenuController* menu = findObjectOfType<MenuController>();
  // The time of the last panel change serves as a stamp: while it matches the one already handled,
  // there are no new panels to look at.
  if (menu == nullptr || menu->lastTimePanelChanged == tasksCheckedAt_) return;
  tasksCheckedAt_ = menu->lastTimePanelChanged;
  // Handles to destroyed panels are dropped so that the list does not grow over a long run.
  std::erase_if(panelsWithTasks_, [](const Ref<PanelMover>& panel) { return !panel; });
  for (PanelMover* panel : menu->currentPanels()) {
    const bool known = std::any_of(panelsWithTasks_.begin(), panelsWithTasks_.end(),
                                   [panel](const Ref<PanelMover>& seen) { return seen.get() == panel; });
    if (known) continue;
    panelsWithTasks_.emplace_back(panel);
    // A panel that brings its own task keeps it; the installer is only for panels without one.
    if (panel->getComponentInChildren<AutotestTask>(true) != nullptr) continue;
    taskInstaller(*panel);
    // The task missed its panel's move-in: what was queued for the screen before must not run here.
    if (panel->getComponentInChildren<AutotestTask>(true) != nullptr) forceEmptyWorkQueue();
  }
}

// The save panel comes before everything else while it shows, and if it has no task the answer is
// null, not the default task. After it comes the first active panel, in the menu's order, that has
// a task; defaultTask serves when no panel has one or there is no menu.
AutotestTask* AutotestController::highestPriorityTask() {
  MenuController* menu = findObjectOfType<MenuController>();
  if (menu != nullptr) {
    if (PanelMover* save = menu->panelWithName(kSaveGamePanel); save != nullptr && save->isShowing()) {
      return save->getComponent<AutotestTask>();
    }
    for (PanelMover* panel : menu->currentPanels()) {
      if (!panel->gameObject()->activeInHierarchy()) continue;
      if (AutotestTask* task = panel->getComponentInChildren<AutotestTask>()) return task;
    }
  }
  return defaultTask.get();
}

std::string AutotestController::currentPanelName() {
  AutotestTask* task = highestPriorityTask();
  return task ? task->gameObject()->name() : "NOT_FOUND";
}

AutotestActionSignature AutotestController::generateSignature(const AutotestAction& action) {
  return {.actionKey = action.key, .taskControllerName = currentPanelName()};
}

// Looks among the active buttons of the whole scene, ignoring case. Since several can share a
// name, one of the matches is picked at random. When there is none, the failure is logged, passed
// to buttonNotFound if that is set, and null is returned.
Button* AutotestController::getButton(std::string_view name, bool logError) {
  (void)logError;
  sameNamedButtons_.clear();
  for (Button* button : findObjectsOfType<Button>()) {
    if (isActiveButton(button) && AsciiCase::equal(button->gameObject()->name(), name)) {
      sameNamedButtons_.push_back(button);
    }
  }
  if (sameNamedButtons_.empty()) {
    const std::string error = "[AUTOTEST] CANNOT FIND BUTTON: " + std::string(name);
    KDebug::LogColor("FFA500", error);
    if (buttonNotFound) buttonNotFound(error);
    return nullptr;
  }
  return ListExtensions::PickRandom(sameNamedButtons_);
}

bool AutotestController::buttonIsShowing(std::string_view name, bool checkParentCanvasGroup) {
  (void)checkParentCanvasGroup;
  return getButton(name, false) != nullptr;
}

// Joins the buttons under the given object with those of the top and bottom bars and the shared
// close and pause buttons, since these can be pressed from any panel. A null or inactive source
// adds nothing, but the shared buttons are still listed.
std::vector<Button*> AutotestController::currentlyAvailableButtons(const GameObject* source) {
  std::vector<Button*> buttons;
  appendActiveButtons(source, buttons);
  if (TopBar* top = findObjectOfType<TopBar>()) appendActiveButtons(top->gameObject(), buttons);
  if (BottomBar* bottom = findObjectOfType<BottomBar>()) appendActiveButtons(bottom->gameObject(), buttons);
  if (CloseButton* close = findObjectOfType<CloseButton>()) {
    for (const Ref<GameObject>& shared : {close->closeButton, close->pauseButton}) {
      if (GameObject* object = shared.get(); object && object->activeInHierarchy()) {
        if (Button* button = object->getComponentInChildren<Button>()) buttons.push_back(button);
      }
    }
  }
  // A button can stand both on the panel and in a bar the panel holds.
  std::vector<Button*> unique;
  // Keeps the first of each, so the order holds: A, B, A becomes A, B.
  for (Button* button : buttons) {
    if (std::find(unique.begin(), unique.end(), button) == unique.end()) unique.push_back(button);
  }
  return unique;
}

// Gives the point to press, or nothing when the button is inactive, has no canvas or has its
// centre off the screen. On a screen 1080 wide, a button from 1000 to 1300 has its centre at 1150
// and is refused, although part of it can be seen.
std::optional<Vector2> AutotestController::screenPointOf(const Button& button) {
  const auto* rect = button.gameObject()->getComponent<RectTransform>();
  if (rect == nullptr || rect->canvas() == nullptr || !button.gameObject()->activeInHierarchy()) return std::nullopt;
  const Vector2 centre = rect->screenRect().center();
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (!screen.contains(centre)) return std::nullopt;
  return centre;
}

void AutotestController::pressFingerDownOnButton(Button* button) {
  if (button == nullptr) return;
  moveFingerToButton(button, 0.14f);
  const Ref<Button> target(button);
  const Ref<AutotestController> self(this);
  AnimationHelper::playAfterDelay(this, 0.15f, [self, target] {
    AutotestController* controller = self.get();
    if (controller == nullptr) return;
    controller->downFinger();
    Button* pressed = target.get();
    if (pressed == nullptr) return;
    controller->downButton(pressed);
    AnimationHelper::playAfterDelay(controller, 0.1f, [target, self] {
      if (self && target) self->clickButton(target.get());
    });
    AnimationHelper::playAfterDelay(controller, 0.2f, [self] {
      if (self) self->upFinger();
    });
  });
}

// Same timing as pressFingerDownOnButton(), but for a bare point. The callback runs right after
// the pointer goes down, 0.1 s before it is released.
void AutotestController::pressFingerDownAtScreenPoint(Vector2 screen, Action afterDown) {
  moveFingerToScreenPoint(screen, 0.14f);
  const Ref<AutotestController> self(this);
  AnimationHelper::playAfterDelay(this, 0.15f, [self, screen, afterDown = std::move(afterDown)] {
    AutotestController* controller = self.get();
    if (controller == nullptr) return;
    controller->downFinger();
    controller->injectDown(screen);
    if (afterDown) afterDown();
    AnimationHelper::playAfterDelay(controller, 0.1f, [self, screen] {
      if (self) self->injectUp(screen);
    });
    AnimationHelper::playAfterDelay(controller, 0.2f, [self] {
      if (self) self->upFinger();
    });
  });
}

// True when a raycast at the button's centre meets the button itself or one of its children, such
// as its label. Anything else lying on top makes it false.
bool AutotestController::reachable(const Button& button) {
  const std::optional<Vector2> screen = screenPointOf(button);
  const InputSystem* input = InputSystem::current();
  if (!screen || input == nullptr) return false;
  const GameObject* hit = input->raycast(*screen);
  return hit != nullptr && (hit == button.gameObject() || hit->transform()->isChildOf(button.transform()));
}

void AutotestController::pressBackKey() {
  InputSystem* input = InputSystem::current();
  if (input == nullptr) return;
  input->injectKey(Key::Escape, true);
  // The key is held for 0.1 s, and the input system is looked up again for the release because it
  // may no longer be the same one.
  AnimationHelper::playAfterDelay(this, 0.1f, [] {
    if (InputSystem* keys = InputSystem::current()) keys->injectKey(Key::Escape, false);
  });
}

void AutotestController::injectDown(Vector2 screen) {
  if (InputSystem* input = InputSystem::current()) input->injectPointerDown(screen, kBotPointerId);
}

void AutotestController::injectUp(Vector2 screen) {
  if (InputSystem* input = InputSystem::current()) input->injectPointerUp(screen, kBotPointerId);
}

void AutotestController::moveFingerToButton(Button* button, float seconds) {
  if (button == nullptr) return;
  if (const std::optional<Vector2> screen = screenPointOf(*button)) moveFingerToScreenPoint(*screen, seconds);
}

void AutotestController::downButton(Button* button) {
  if (button == nullptr) return;
  const std::optional<Vector2> screen = screenPointOf(*button);
  if (!screen) {
    KDebug::LogColor("FFA500", "[AUTOTEST] BUTTON NOT ON SCREEN: " + button->gameObject()->name());
    return;
  }
  injectDown(*screen);
  if (screenCapEveryButtonDown) screenCapture();
}

void AutotestController::clickButton(Button* button) {
  if (button == nullptr) return;
  // The point is worked out afresh, so the release follows a button that has moved since the
  // press.
  if (const std::optional<Vector2> screen = screenPointOf(*button)) injectUp(*screen);
}

// Converts to the space of the finger's parent, because the finger is placed relative to it.
// Without a finger, a parent rect or a successful conversion the result is the origin.
Vector3 AutotestController::interfacePositionForScreenPoint(Vector2 screen) const {
  const GameObject* mover = fingerMover.get();
  const Transform* parent = mover ? mover->transform()->parent() : nullptr;
  const auto* layer = parent ? parent->gameObject()->getComponent<RectTransform>() : nullptr;
  Vector2 local;
  if (layer == nullptr || !layer->screenPointToLocalPoint(screen, local)) return {};
  return {local.x, local.y, 0.0f};
}

void AutotestController::moveFingerToScreenPoint(Vector2 screen, float seconds) {
  moveFingerToPosition(interfacePositionForScreenPoint(screen), seconds);
}

// Lifts the finger, then slides it from where it is now. A finger without a RectTransform ends the
// move here.
void AutotestController::moveFingerToPosition(Vector3 position, float seconds) {
  upFinger();
  GameObject* mover = fingerMover.get();
  auto* rect = mover ? mover->getComponent<RectTransform>() : nullptr;
  if (rect == nullptr) return;
  const Vector2 from = rect->anchoredPosition();
  const Vector2 to{position.x, position.y};
  const Ref<RectTransform> moving(rect);
  AnimationHelper::lerpMe(
      this, seconds,
      [moving, from, to](float t) {
        if (moving) moving->setAnchoredPosition(Vector2::lerp(from, to, t));
      },
      [moving, to] {
        // The closing call sets the exact target, whatever the last step of the slide reached.
        if (moving) moving->setAnchoredPosition(to);
      });
}

// Shows the raised image and hides the pressed one; downFinger() does the reverse. With showFinger
// off both stay hidden, while pointer events are still sent.
void AutotestController::upFinger() {
  activateFinger(true);
  if (GameObject* up = fingerUp.get()) up->setActive(showFinger);
  if (GameObject* down = fingerDown.get()) down->setActive(false);
}

void AutotestController::downFinger() {
  activateFinger(true);
  if (GameObject* up = fingerUp.get()) up->setActive(false);
  if (GameObject* down = fingerDown.get()) down->setActive(showFinger);
}

void AutotestController::activateFinger(bool on) {
  if (GameObject* mover = fingerMover.get()) mover->setActive(on);
}

// Builds the name from language code, panel and context, with spaces turned to underscores: "en",
// "Shop Panel" and "buy" give "en_Shop_Panel_buy". Does nothing when no capture action is set.
void AutotestController::screenCapture(std::optional<std::string> context) {
  if (!screenCaptureAction) return;
  std::string name;
  if (LocalizationController* texts = findObjectOfType<LocalizationController>()) {
    name = std::string(LocalizationController::languageCodeForSystemLanguage(texts->currentLanguage));
  }
  name += "_" + currentPanelName();
  if (context) name += "_" + *context;
  std::replace(name.begin(), name.end(), ' ', '_');
  screenCaptureAction(name);
}

// Acts when the key is released, and returns true only if it switched the mode, which makes
// update() skip the rest of that frame. Any running mode is switched off, scripted ones included.
bool AutotestController::keyboardToggle() {
  const InputSystem* input = InputSystem::current();
  if (!canActivate || input == nullptr || !input->getKeyUp(Key::BackQuote)) return false;
  if (mode != AutotestMode::none) {
    KDebug::LogColor("87CEFA", "[AUTOTEST] deactivate from keyboard");
    changeMode(AutotestMode::none);
    activateFinger(false);
  } else {
    KDebug::LogColor("87CEFA", "[AUTOTEST] activate from keyboard");
    changeMode(AutotestMode::autoplay);
    upFinger();
    if (GameObject* mover = fingerMover.get()) {
      if (auto* rect = mover->getComponent<RectTransform>()) rect->setAnchoredPosition({});
    }
  }
  return true;
}

// Applies the wanted language again about once a second until the counter runs out, which restores
// it if something else changed it in between.
void AutotestController::checkLanguageCountdown() {
  if (langCheckCounter <= 0) return;
  if (langCheckCountdown < 0.0f) {
    checkLanguage();
    langCheckCountdown = 1.0f;
    --langCheckCounter;
  }
  langCheckCountdown -= Time::deltaTime();
}

void AutotestController::update() {
  if (!didBoot) return;
  checkLanguageCountdown();
  if (keyboardToggle()) return;
  // Scripts ask the tasks of the screens as much as the soak loop does.
  if (mode != AutotestMode::none) installMissingTasks();
  runActionLoop();
}

// Runs at most one queued action per pass and refills the queue when it is empty. The scripted
// mode does not use this loop.
void AutotestController::runActionLoop() {
  if (mode != AutotestMode::autoplay && mode != AutotestMode::scriptedAutoplay) return;
  actionCountdown -= Time::deltaTime();
  // A countdown of 0.25 with frames of 0.1 s goes to 0.15, 0.05 and then -0.05, so the third frame
  // acts.
  if (actionCountdown >= 0.0f) return;
  MenuController* menu = findObjectOfType<MenuController>();
  // The countdown stays below zero while a panel moves, so the loop goes on in the first frame
  // after the move.
  if (menu != nullptr && menu->panelIsMoving()) return;
  // Without a menu there is no panel to settle, so the value is set just past the limit.
  const double sinceChange = menu ? Time::timeSinceLevelLoad() - menu->lastTimePanelChanged : kPanelSettleSeconds + 1;
  if (!workQueue.empty() && sinceChange > kPanelSettleSeconds) {
    // Taken out of the queue before it runs, because the action may itself add to the queue or
    // empty it.
    Action next = std::move(workQueue.front());
    workQueue.pop_front();
    if (next) next();
  }
  if (workQueue.empty()) fillWorkQueue();
  // Only a countdown still below zero gets the idle interval; one set by wait() or waitLong() is
  // kept.
  if (actionCountdown < 0.0f) actionCountdown = kIdleInterval;
}

}  // namespace carom
