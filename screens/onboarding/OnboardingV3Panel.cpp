/*
 * Runs the first level as a chain of lessons, each of which names the next one. startOnboarding
 * opens the panel, panelWillMoveIn starts level 1 with drag input off, and the chain runs from
 * introduceWumble through teachAim, teachWumbleball, freePlay and teachAdvance to allDone, which
 * hides the panel. Control moves on through a highlight's callback, a delay or a completed turn.
 * Turn handlers switch drag input off when they move on, and a later lesson switches it on again.
 * A lesson in the chain that cannot find its target carries on without the highlight. The map and
 * fast-forward lessons stand outside the chain.
 */
#include "screens/onboarding/OnboardingV3Panel.h"

#include <memory>

#include "economy/starchest/StarChestDisplay.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/state/GameStateController.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Preferences.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/character/CharacterAnimator.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "screens/hud/BallCountDisplay.h"
#include "screens/hud/BottomBar.h"
#include "screens/hud/ObjectiveDisplay.h"
#include "screens/hud/PlayerMagnetButton.h"
#include "screens/onboarding/OnboardingAimDemo.h"
#include "screens/onboarding/OnboardingFade.h"
#include "screens/onboarding/OnboardingStep.h"
#include "screens/onboarding/OpeningAnimaticPanel.h"
#include "screens/tutorials/PlayfieldHighlightPanel.h"
#include "ui/audio/SoundController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr const char* kGameView = "GameViewDelegate";
constexpr const char* kLog = "[OnboardingV3Panel] ";
constexpr const char* kGreatShotColour = "screen_clear_great_shot_bonus";
constexpr const char* kGreatShotSound = "EVENT_Bonus_Great_Shot";

void trace(const char* lesson) { KDebug::LogYellow(std::string("[ONBOARDINGv3] ") + lesson); }

std::string text(const char* key) { return LocalizedTextLookup::stringForKey(key); }

PlaytimeOverseer* director() { return PlaytimeOverseer::instance(); }

// Gives null both for a missing block and for a block without a scene object, so callers need only
// one test.
Transform* blockTransform(const PooledBlock* block) {
  const GameObject* object = block ? block->sceneObject() : nullptr;
  return object ? object->transform() : nullptr;
}

std::string rectText(const RectTransform* rect) {
  if (rect == nullptr) return "null";
  const Rect r = rect->rect();
  return "(x:" + std::to_string(r.x) + ", y:" + std::to_string(r.y) + ", width:" + std::to_string(r.width) +
         ", height:" + std::to_string(r.height) + ")";
}

template <class Display>
RectTransform* displayRect() {
  Display* display = findObjectOfType<Display>();
  // The type of display depends on the template parameter, so the word template is needed for
  // getComponent<RectTransform> to parse as a template call.
  return display ? display->gameObject()->template getComponent<RectTransform>() : nullptr;
}

// The bar button a highlight animator swells: the lesson lifts the button, so the player's press
// lands on it.
RectTransform* animatedButtonRect(const Ref<SimpleAnimator>& animator) {
  const SimpleAnimator* it = animator.get();
  const Button* button = it ? it->gameObject()->getComponentInParent<Button>() : nullptr;
  return button ? button->gameObject()->getComponent<RectTransform>() : nullptr;
}

// A plain function, so that it can be handed to the opening story as its follow-up or be called
// directly. Either way the start step is sent just before the panel is shown.
void showOnboardingPanel() {
  OnboardingSteps::startTutorial.send();
  MenuController::showUI(OnboardingV3Panel::kPanelName);
}

}  // namespace

void OnboardingV3Panel::startOnboarding() {
  MenuController::switchMainGroup(kGameView);
  MenuController::clearToMain();
  if (canShowOpeningAnimatic()) {
    OpeningAnimaticPanel::ShowOpeningAnimaticPanel(showOnboardingPanel);
  } else {
    showOnboardingPanel();
  }
}

bool OnboardingV3Panel::canShowOpeningAnimatic() {
  return EnvironmentController::instance().boolForKey("show opening animatic in release", false);
}

// Does nothing if the director is missing or gameShouldClear refuses the level. The tutorial flag
// is set before the start, so the level already has it when it begins; teachAdvance takes it off
// again.
void OnboardingV3Panel::startLevelAsTutorial(int levelNumber, const std::string& revision, const std::string& map) {
  PlaytimeOverseer* play = director();
  if (play == nullptr || !play->gameShouldClear(levelNumber, revision, map)) return;
  play->setTutorialLevel(true);
  play->gameShouldStart();
}

// Sets the tutorial override first and then asks for input; turnDragInputOff undoes the two in the
// opposite order. Keep them paired through these helpers.
void OnboardingV3Panel::turnDragInputOn() {
  DragInput::overrideDragInputForTutorial(true);
  DragInput::tryEnableDragInput(true);
}

void OnboardingV3Panel::turnDragInputOff() {
  DragInput::tryEnableDragInput(false);
  DragInput::overrideDragInputForTutorial(false);
}

// Puts a lesson off while gameplay is paused. True means the lesson has been scheduled to run
// again from its top once the pause ends, so the caller must return at once. Lessons call this
// before they send their step, otherwise a postponed lesson would report it twice. Without a
// director it returns false, and the lesson has to deal with the null itself.
bool OnboardingV3Panel::waitForPlay(void (OnboardingV3Panel::*lesson)()) {
  const PlaytimeOverseer* play = director();
  if (play == nullptr || !play->IsGameplayPaused()) return false;
  const Ref<OnboardingV3Panel> self(this);
  AnimationHelper::playWhenFalse(
      this, [] { return director() != nullptr && director()->IsGameplayPaused(); },
      [self, lesson] {
        if (OnboardingV3Panel* panel = self.get()) (panel->*lesson)();
      });
  return true;
}

// The step is a member pointer called through a Ref, so if the panel is gone when the delay ends,
// nothing runs.
void OnboardingV3Panel::later(float seconds, void (OnboardingV3Panel::*step)()) {
  const Ref<OnboardingV3Panel> self(this);
  AnimationHelper::playAfterDelay(this, seconds, [self, step] {
    if (OnboardingV3Panel* panel = self.get()) (panel->*step)();
  });
}

void OnboardingV3Panel::nextFrame(void (OnboardingV3Panel::*step)()) {
  const Ref<OnboardingV3Panel> self(this);
  AnimationHelper::playOnNextFrame(this, [self, step] {
    if (OnboardingV3Panel* panel = self.get()) (panel->*step)();
  });
}

// turnObserver_ holds a single subscription, so listening with a new handler replaces the one
// before it. Two lessons therefore never react to the same turn through it.
void OnboardingV3Panel::listenForTurns(void (OnboardingV3Panel::*onTurn)()) {
  const Ref<OnboardingV3Panel> self(this);
  turnObserver_ = NotificationServer::instance().subscribe(gameObject(), "turnDidComplete",
                                                           NotificationServer::SimpleAction([self, onTurn] {
                                                             if (OnboardingV3Panel* panel = self.get())
                                                               (panel->*onTurn)();
                                                           }));
}

// Assigning an empty subscription drops the one held; the other observers of this class are ended
// in the same way.
void OnboardingV3Panel::stopListeningForTurns() { turnObserver_ = NotificationSubscription(); }

// Sets everything up before the panel is seen: the level is started, the demonstration is prepared
// and hidden, and drag input is held off until the player presses the button. The fade goes back
// to transparent, inactive and catching touches, which undoes what an earlier
// tryItButtonWasPressed left behind.
void OnboardingV3Panel::panelWillMoveIn() {
  Preferences::device().setInt(kWumbleCountPreference, 1);
  startLevelAsTutorial(1, "", "");
  prepareAimDemonstration();
  KDebug::Log("[OV3] DISABLE DRAG INPUT ");
  turnDragInputOff();
  if (OnboardingFade* fade = aimFadeAnimator.get()) {
    fade->snapToStart();
    fade->gameObject()->setActive(false);
    fade->catchTouches(true);
  }
}

// The chain starts a frame after the panel has arrived, and introduceWumble may wait longer still
// if play is paused.
void OnboardingV3Panel::panelDidMoveIn() { nextFrame(&OnboardingV3Panel::introduceWumble); }

void OnboardingV3Panel::panelWillMoveOut() { stopListeningForTurns(); }

// Works once per panel. A second run would swap the points back and make the finger drag against
// the player's control style. The swap comes before snapToStart, so the finger is placed at the
// new start. With the template's points, forward aiming drags from -560 up to -300 and shows the
// up arrow.
void OnboardingV3Panel::prepareAimDemonstration() {
  OnboardingAimDemo* demo = aimAnimator.get();
  if (aimAnimHasBeenSetUp || demo == nullptr) return;
  aimAnimHasBeenSetUp = true;
  const bool forward = DragInput::UseForwardControlStyle();
  if (forward) demo->swapStartAndEnd();
  demo->snapToStart();
  demo->gameObject()->setActive(false);
  if (GameObject* up = demo->upArrow.get()) up->setActive(forward);
  if (GameObject* down = demo->downArrow.get()) down->setActive(!forward);
}

void OnboardingV3Panel::introduceWumble() {
  trace("introduceWumble");
  if (waitForPlay(&OnboardingV3Panel::introduceWumble)) return;
  OnboardingSteps::introWumble.send();
  const PlaytimeOverseer* play = director();
  CharacterAnimator* character = play ? play->characterAnimator() : nullptr;
  // Without a character there is nothing to point at, so the block lesson runs straight away in
  // place of the highlight's callback.
  if (character == nullptr) {
    KDebug::LogError(std::string(kLog) + "introduceWumble() was unable to get the Wumble's Transform to highlight it");
    introduceBlock();
    return;
  }
  const Ref<OnboardingV3Panel> self(this);
  PlayfieldHighlightPanel::showHighlight(character->transform(), Rect{1.0f, 0.0f, 7.0f, 5.0f},
                                         text("tutorialv3_intro_wumble"), HighlightInfoPlacement::above, [self] {
                                           if (OnboardingV3Panel* panel = self.get())
                                             panel->nextFrame(&OnboardingV3Panel::introduceBlock);
                                         });
}

// Highlights the lowest block and goes on to teachAim a frame after the highlight's callback. If
// there is no director or no block, it logs the problem and calls teachAim directly.
void OnboardingV3Panel::introduceBlock() {
  trace("introduceBlock");
  if (waitForPlay(&OnboardingV3Panel::introduceBlock)) return;
  OnboardingSteps::introBlock.send();
  PlaytimeOverseer* play = director();
  Transform* block = play ? blockTransform(play->lowestBlock()) : nullptr;
  if (block == nullptr) {
    KDebug::LogError(std::string(kLog) + "introduceBlock() was unable to get the lowest block to highlight it");
    teachAim();
    return;
  }
  play->forceRowAdvance(0);
  const Ref<OnboardingV3Panel> self(this);
  PlayfieldHighlightPanel::showHighlight(block, Rect{0.0f, 0.0f, 5.0f, 5.0f}, text("tutorialv3_intro_block"),
                                         HighlightInfoPlacement::right, [self] {
                                           if (OnboardingV3Panel* panel = self.get())
                                             panel->nextFrame(&OnboardingV3Panel::teachAim);
                                         });
}

// Shows the finger and the fade together and then stops: nothing here schedules a next lesson. The
// chain goes on only when the player presses the button on the fade.
void OnboardingV3Panel::teachAim() {
  trace("teachAim");
  if (waitForPlay(&OnboardingV3Panel::teachAim)) return;
  OnboardingSteps::teachAim.send();
  showFingerDragAnim();
  // The aiming style the player has is kept as their own choice.
  DragInput::setUseForwardControlStyle(DragInput::UseForwardControlStyle());
  if (OnboardingFade* fade = aimFadeAnimator.get()) fade->playForward();
}

// Shows the demonstration until the next drag begins. It is called again after a missed first
// shot, and the new subscription then takes the place of the old one in dragObserver_.
void OnboardingV3Panel::showFingerDragAnim() {
  trace("showFingerDragAnim");
  OnboardingAimDemo* demo = aimAnimator.get();
  if (demo == nullptr) return;
  demo->gameObject()->setActive(true);
  demo->play();
  const Ref<OnboardingAimDemo> shown(demo);
  dragObserver_ = NotificationServer::instance().subscribe(gameObject(), "PlayerDragDidBegin",
                                                           NotificationServer::SimpleAction([this, shown] {
                                                             if (OnboardingAimDemo* it = shown.get()) {
                                                               it->stop();
                                                               it->gameObject()->setActive(false);
                                                             }
                                                             dragObserver_ = NotificationSubscription();
                                                           }));
}

void OnboardingV3Panel::tryItButtonWasPressed() {
  const double now = Time::timeSinceLevelLoad();
  // Ignores a second press that follows within kTryItPressGap, which would send the first shot
  // step twice. A lastPressTime of zero counts as no earlier press, so the gap is not tested then.
  if (lastPressTime > 0.0 && now - lastPressTime < kTryItPressGap) return;
  lastPressTime = now;
  trace("tryItButtonWasPressed");
  OnboardingSteps::firstShot.send();
  if (OnboardingFade* fade = aimFadeAnimator.get()) {
    // Touches are released at once and not at the end of the fade-out, which takes 0.3 seconds, so
    // the player can start dragging while the fade is still disappearing.
    fade->catchTouches(false);
    fade->playReverse();
  }
  turnDragInputOn();
  listenForTurns(&OnboardingV3Panel::firstShotTurnDidComplete);
}

void OnboardingV3Panel::greatShot(const char* messageKey) {
  if (PlaytimeOverseer* play = director())
    play->scoring().doBonusEffect("\n" + text(messageKey), kGreatShotColour, "", false);
  SoundController::playSoundEvent(kGreatShotSound);
}

// Judges the first shot when its turn ends. If blocks are left on screen, the miss is reported,
// the finger comes back, and the handler stays subscribed with input still on, so the player can
// shoot again. Once the screen is empty, the demonstration is hidden and the next lesson is
// scheduled.
void OnboardingV3Panel::firstShotTurnDidComplete() {
  const PlaytimeOverseer* play = director();
  if (play == nullptr) return;
  if (!play->allBlocksOnScreenDestroyed()) {
    OnboardingSteps::firstShotMissed.send();
    showFingerDragAnim();
    return;
  }
  if (OnboardingAimDemo* demo = aimAnimator.get()) {
    demo->stop();
    demo->gameObject()->setActive(false);
  }
  OnboardingSteps::firstShotComplete.send();
  greatShot("screen_clear_level_complete_2");
  // Must happen before teachWumbleball, which calls turnDidComplete itself; with no handler
  // subscribed, that call cannot be taken for a shot by the player.
  stopListeningForTurns();
  turnDragInputOff();
  later(kAfterCleanShotSeconds, &OnboardingV3Panel::teachWumbleball);
}

// Ends a turn from code, then points at the block that is lowest afterwards. The block has to be
// looked up after turnDidComplete, since an earlier lookup would miss what that turn changed.
void OnboardingV3Panel::teachWumbleball() {
  trace("teachWumbleball");
  if (waitForPlay(&OnboardingV3Panel::teachWumbleball)) return;
  PlaytimeOverseer* play = director();
  if (play == nullptr) return;
  play->forceRowAdvance(1);
  play->turnDidComplete(0, false);
  play->forceRowAdvance(0);
  Transform* block = blockTransform(play->lowestBlock());
  OnboardingSteps::teachWumbleball.send();
  const Ref<OnboardingV3Panel> self(this);
  // Shared by both ways out of the lesson: it is the highlight's callback, or is called directly
  // when no block is found. Input and the turn handler are switched on here, so no shot counts
  // while the highlight is up.
  const auto onContinue = [self] {
    OnboardingV3Panel* panel = self.get();
    if (panel == nullptr) return;
    panel->showFingerDragAnim();
    turnDragInputOn();
    panel->listenForTurns(&OnboardingV3Panel::wumbleballTurnDidComplete);
  };
  if (block == nullptr) {
    onContinue();
    return;
  }
  PlayfieldHighlightPanel::showHighlight(block, Rect{0.0f, 0.0f, 5.0f, 5.0f}, text("tutorialv3_wumble_block"),
                                         HighlightInfoPlacement::left, onContinue);
}

// Works like the first shot's handler, except that a miss is only reported: the handler stays
// subscribed and the finger is not shown again.
void OnboardingV3Panel::wumbleballTurnDidComplete() {
  const PlaytimeOverseer* play = director();
  if (play == nullptr) return;
  if (!play->allBlocksOnScreenDestroyed()) {
    OnboardingSteps::teachWumbleballMiss.send();
    return;
  }
  if (OnboardingAimDemo* demo = aimAnimator.get()) {
    demo->stop();
    demo->gameObject()->setActive(false);
  }
  OnboardingSteps::teachWumbleballComplete.send();
  greatShot("screen_clear_level_complete_3");
  stopListeningForTurns();
  turnDragInputOff();
  later(kAfterCleanShotSeconds, &OnboardingV3Panel::teachAmmoCounter);
}

// Points at the ball counter and leads to freePlay either way, directly if the display is not in
// the scene.
void OnboardingV3Panel::teachAmmoCounter() {
  trace("teachAmmoCounter");
  if (waitForPlay(&OnboardingV3Panel::teachAmmoCounter)) return;
  OnboardingSteps::teachAmmoCounter.send();
  RectTransform* counter = displayRect<BallCountDisplay>();
  if (counter == nullptr) {
    KDebug::LogError(std::string(kLog) + "teachAmmoCounter() was unable to get the " + rectText(counter) +
                     " to highlight it");
    freePlay();
    return;
  }
  const Ref<OnboardingV3Panel> self(this);
  PlayfieldHighlightPanel::highlightElement(counter, text("tutorialv3_ball_counter"), HighlightInfoPlacement::above,
                                            false, [self] {
                                              if (OnboardingV3Panel* panel = self.get())
                                                panel->nextFrame(&OnboardingV3Panel::freePlay);
                                            });
}

// Lets the player play on with two handlers waiting. One catches the character's first move and
// leads to teachCatch; the other checks after each turn whether it is time for teachAdvance. Both
// are subscribed after the turnDidComplete call, so the turn ended here does not reach them.
void OnboardingV3Panel::freePlay() {
  trace("freePlay");
  PlaytimeOverseer* play = director();
  if (play == nullptr) return;
  play->forceRowAdvance(1);
  play->turnDidComplete(0, false);
  turnDragInputOn();
  const Ref<OnboardingV3Panel> self(this);
  firstDownObserver_ = NotificationServer::instance().subscribe(gameObject(), "CharacterDidMoveToFirstDown",
                                                                NotificationServer::SimpleAction([self] {
                                                                  if (OnboardingV3Panel* panel = self.get())
                                                                    panel->characterDidMoveToFirstDown();
                                                                }));
  listenForTurns(&OnboardingV3Panel::freePlayTurnDidComplete);
}

// Drops its subscription first, so the catch lesson is given once per freePlay. The pause waits a
// frame, and input goes off before the lesson shows its highlight.
void OnboardingV3Panel::characterDidMoveToFirstDown() {
  firstDownObserver_ = NotificationSubscription();
  const Ref<OnboardingV3Panel> self(this);
  AnimationHelper::playOnNextFrame(this, [self] {
    OnboardingV3Panel* panel = self.get();
    if (panel == nullptr) return;
    if (PlaytimeOverseer* play = director()) play->pauseGamePlay(true);
    turnDragInputOff();
    panel->teachCatch();
  });
}

// Has no waitForPlay, unlike its neighbours: the caller has just paused the game for this lesson,
// and only onContinue resumes it, so waiting for play here would never end.
void OnboardingV3Panel::teachCatch() {
  trace("teachCatch");
  OnboardingSteps::teachCatch.send();
  PlaytimeOverseer* play = director();
  BallLauncher* launcher = play ? play->characterBallLauncher() : nullptr;
  Transform* spot = launcher ? launcher->xSpot.get() : nullptr;
  const Ref<OnboardingV3Panel> self(this);
  const auto onContinue = [self] {
    turnDragInputOn();
    if (OnboardingV3Panel* panel = self.get()) {
      // Play resumes one frame after input is turned on.
      AnimationHelper::playOnNextFrame(panel, [] {
        if (PlaytimeOverseer* resumed = director()) resumed->pauseGamePlay(false);
      });
    }
  };
  if (spot == nullptr) {
    KDebug::LogError(std::string(kLog) + "teachCatch() was unable to get the xSpot Transform to highlight it");
    onContinue();
    return;
  }
  // The launcher cannot be null here, because a null launcher leaves spot null and the branch
  // above has returned.
  launcher->showXSpot();
  PlayfieldHighlightPanel::showHighlight(spot, Rect{0.0f, 0.0f, 4.0f, 4.0f}, text("tutorialv3_catch"),
                                         HighlightInfoPlacement::above, onContinue);
}

// Runs after each turn of free play and acts only when the board has at most one row to come. With
// 2 rows left it returns and stays subscribed; with 1 or 0 it stops listening, turns input off and
// schedules teachAdvance.
void OnboardingV3Panel::freePlayTurnDidComplete() {
  const PlaytimeOverseer* play = director();
  const ProceduralLevelFactory* board = play ? play->levelBuilder() : nullptr;
  // At most one row left to come: a level that brings rows faster still reaches the last lessons.
  if (board == nullptr || board->rowsToCome() > 1) return;
  turnDragInputOff();
  stopListeningForTurns();
  later(kAfterTurnSeconds, &OnboardingV3Panel::teachAdvance);
}

void OnboardingV3Panel::teachAdvance() {
  trace("teachAdvance");
  if (waitForPlay(&OnboardingV3Panel::teachAdvance)) return;
  PlaytimeOverseer* play = director();
  if (play == nullptr) return;
  // Ends the tutorial state that startLevelAsTutorial set. It is done before the block lookup, so
  // it also holds when no block is found and the highlight is skipped.
  play->setTutorialLevel(false);
  OnboardingSteps::teachAdvance.send();
  const ProceduralLevelFactory* board = play->levelBuilder();
  Transform* block = board ? blockTransform(board->blockAtPositionUsingStoredValues(1, 1)) : nullptr;
  const Ref<OnboardingV3Panel> self(this);
  const auto onContinue = [self] {
    turnDragInputOn();
    if (OnboardingV3Panel* panel = self.get()) panel->listenForTurns(&OnboardingV3Panel::advanceTurnDidComplete);
  };
  if (block == nullptr) {
    KDebug::LogError(std::string(kLog) + "teachAdvance() was unable to get the block to highlight it");
    onContinue();
    return;
  }
  PlayfieldHighlightPanel::showHighlight(block, Rect{0.0f, 0.0f, 9.0f, 4.5f}, text("tutorialv3_advance"),
                                         HighlightInfoPlacement::below, onContinue);
}

// One turn is enough here, whatever it hit: unlike the shot lessons, there is no test for blocks
// left on screen.
void OnboardingV3Panel::advanceTurnDidComplete() {
  turnDragInputOff();
  stopListeningForTurns();
  later(kAfterTurnSeconds, &OnboardingV3Panel::teachObjective);
}

// The last highlight of the chain. Its callback gives the player input back and leaves allDone for
// the next frame; without an objective display the same callback runs at once.
void OnboardingV3Panel::teachObjective() {
  trace("teachObjective");
  if (waitForPlay(&OnboardingV3Panel::teachObjective)) return;
  OnboardingSteps::teachObjective.send();
  RectTransform* objective = displayRect<ObjectiveDisplay>();
  const Ref<OnboardingV3Panel> self(this);
  const auto onContinue = [self] {
    turnDragInputOn();
    if (OnboardingV3Panel* panel = self.get()) panel->nextFrame(&OnboardingV3Panel::allDone);
  };
  if (objective == nullptr) {
    KDebug::LogError(std::string(kLog) + "teachObjective() was unable to get the " + rectText(objective) +
                     " to highlight it");
    onContinue();
    return;
  }
  PlayfieldHighlightPanel::highlightElement(objective, text("tutorialv3_objective"), HighlightInfoPlacement::below,
                                            false, onContinue);
}

// Closes the chain by reporting step 15 and hiding the panel; panelWillMoveOut then drops any turn
// subscription still held.
void OnboardingV3Panel::allDone() {
  trace("allDone");
  DragInput::overrideDragInputForTutorial(true);
  OnboardingSteps::completeLevel1.send();
  MenuController::hideUI(kPanelName);
}

// Uses no panel object, as OnboardingMapLessons calls it without one. If the display is missing,
// the step has been sent but nothing is unlocked, because the unlock sits in the highlight's
// callback.
void OnboardingV3Panel::teachStarChest() {
  trace("teachStarChest");
  OnboardingSteps::teachStartChest.send();
  StarChestDisplay* display = findObjectOfType<StarChestDisplay>();
  if (display == nullptr) return;
  const Ref<StarChestDisplay> shown(display);
  PlayfieldHighlightPanel::highlightElement(display->gameObject()->getComponent<RectTransform>(),
                                            text("tutorialv3_starChest"), HighlightInfoPlacement::below, true, [shown] {
                                              if (StarChestDisplay* it = shown.get()) it->updateDisplayToCurrent();
                                              GameStateController::unlockItem(GameStateLocks::starChestTutorial);
                                            });
}

void OnboardingV3Panel::teachCrafting() {
  KDebug::LogYellow("[ONBOARDINGv3] teaching crafting");
  OnboardingSteps::teachCrafting.send();
  // Written before the bar is looked up, so the preference is set even if the button cannot be
  // found and the highlight gets null.
  Preferences::device().setInt("craftingPanelTutorialNeedsToBeShown", 1);
  BottomBar* bar = BottomBar::bar();
  PlayfieldHighlightPanel::highlightElementWithArrow(bar ? animatedButtonRect(bar->craftingButtonAnimator) : nullptr,
                                                     text("crafting_intro_press_crafting"),
                                                     HighlightInfoPlacement::above, true, nullptr);
}

// Follows the same pattern as teachCrafting, with the events button and a preference of its own.
void OnboardingV3Panel::teachEvents() {
  KDebug::LogYellow("[ONBOARDINGv3] teaching events");
  OnboardingSteps::teachEvents.send();
  Preferences::device().setInt("eventPanelTutorialNeedsToBeShown", 1);
  BottomBar* bar = BottomBar::bar();
  PlayfieldHighlightPanel::highlightElementWithArrow(bar ? animatedButtonRect(bar->eventsButtonAnimator) : nullptr,
                                                     text("events_intro_press_events"), HighlightInfoPlacement::above,
                                                     true, nullptr);
}

// Teaches the button outside the chain. It finds the panel by search, because the panel serves
// only to keep the subscription in fastForwardPress_. The press hides the highlight, unlocks the
// item, resumes play on the next frame and then ends the subscription, so it is handled once.
void OnboardingV3Panel::teachFastForward() {
  trace("teachFastForward");
  OnboardingSteps::teachFastForward.send();
  AnimationHelper* scheduler = findObjectOfType<AnimationHelper>();
  OnboardingV3Panel* panel = findObjectOfType<OnboardingV3Panel>(true);
  if (panel != nullptr) {
    const Ref<OnboardingV3Panel> holder(panel);
    panel->fastForwardPress_ = NotificationServer::instance().subscribe(
        scheduler ? scheduler->gameObject() : nullptr, "PullBackWumbleButtonWasPressed",
        NotificationServer::SimpleAction([holder] {
          PlayfieldHighlightPanel::hidePanel();
          GameStateController::unlockItem(GameStateLocks::fastForwardTutorial);
          // Looked up again at the press and not captured, since the scheduler found when the
          // lesson began may be gone by then.
          if (AnimationHelper* host = findObjectOfType<AnimationHelper>()) {
            AnimationHelper::playOnNextFrame(host, [] {
              if (PlaytimeOverseer* play = director()) play->pauseGamePlay(false);
            });
          }
          if (OnboardingV3Panel* it = holder.get()) it->fastForwardPress_ = NotificationSubscription();
        }));
  }
  BottomBar* bar = BottomBar::bar();
  const PlayerMagnetButton* magnet = bar ? bar->magnetButton.get() : nullptr;
  // In a level: the map's bars and camera behind the lesson would hide the playfield and stay on
  // after it.
  PlayfieldHighlightPanel::highlightElementWithArrow(
      magnet ? magnet->gameObject()->getComponent<RectTransform>() : nullptr, text("tutorialv3_fastforward"),
      HighlightInfoPlacement::above, false, nullptr);
}

}  // namespace carom
