/*
 * Drives the bottom strip in two modes: navigation outside a level, powerups and magnet inside
 * one. The static calls look the bar up in the scene and have no effect when it is absent. Section
 * changes go through makeCurrent, which highlights an animator and records its index, while the
 * press handlers that open a panel ask MenuController for it by name. In a level the slides share
 * the bar's routines, and the two "is in" flags keep an animation from being replayed. Bringing
 * the magnet in sends the powerup buttons out, and bringing those in sends the magnet out.
 */
#include "screens/hud/BottomBar.h"

#include <algorithm>
#include <any>
#include <limits>
#include <string>
#include <unordered_map>

#include "economy/catalogue/EconomyController.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "engine/time/CloudTime.h"
#include "foundation/state/GameStateController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/powerups/PlayerPowerupButton.h"
#include "playfield/powerups/PowerupMeta.h"
#include "screens/hud/HudDirector.h"
#include "screens/hud/HudNeighbours.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// The first button on the animator's own object or above it, inactive ones included.
Button* buttonOf(const SimpleAnimator* animator) {
  for (Transform* at = animator ? animator->transform() : nullptr; at; at = at->parent()) {
    if (Button* button = at->gameObject()->getComponent<Button>()) return button;
  }
  return nullptr;
}

// True while there is a fast-forward lesson and its item is still locked. The magnet's way in and
// way out both ask this, so the pause made on entry can be lifted on exit.
bool fastForwardLessonPending() {
  return HudNeighbours::current().hasFastForwardLesson() &&
         GameStateController::itemIsLocked(GameStateLocks::fastForwardTutorial);
}

}  // namespace

SimpleAnimator* BottomBar::lastButtonPressed() const { return lastButtonPressed_.get(); }

// The scene is searched first, so instance() is asked only when a bar exists; callers must handle
// null.
BottomBar* BottomBar::bar() { return findObjectOfType<BottomBar>() ? instance() : nullptr; }

void BottomBar::start() {
  // A recipe sets the animators after adding the bar, so the first enable may have found none.
  if (navButtons_.empty()) buildNavButtons();
  NotificationServer& server = NotificationServer::instance();
  // Once an event is available update() stops polling, so these notifications are what brings the
  // events button and its badge up to date afterwards.
  for (const char* name : {"EventConfigUpdated", "MapSectionsReloaded", "LevelDidEnd"}) {
    observers_.push_back(
        server.subscribe(gameObject(), name, NotificationServer::SimpleAction([this] { checkEventsButton(); })));
  }
  observers_.push_back(server.subscribe(gameObject(), "BootstrapDidCompleteNotification",
                                        NotificationServer::SimpleAction([this] {
                                          if (GameObject* holder = shopButtonHolder.get())
                                            holder->setActive(EconomyController::areIAPsEnabled());
                                        })));
}

void BottomBar::onEnable() {
  if (navButtons_.empty()) buildNavButtons();
  // The animator and its flag are reset together; a flag left true would make the next
  // magnetRoutine skip the slide in.
  if (SimpleAnimator* magnet = magnetAnimator.get()) magnet->stopAndMoveToFront();
  magnetButtonIsIn = false;
}

void BottomBar::buildNavButtons() {
  // Resets the flag with the animator, since showNavButtons skips a request that matches the flag.
  navIsShowing = false;
  if (SimpleAnimator* nav = bottomNavAnimator.get()) nav->stopAndMoveToFront();
  const Ref<SimpleAnimator>* animators[] = {&shopButtonAnimator, &mapButtonAnimator, &progressButtonAnimator,
                                            &eventsButtonAnimator, &craftingButtonAnimator};
  for (const Ref<SimpleAnimator>* animator : animators) {
    if (Button* button = buttonOf(animator->get())) navButtons_.push_back(Ref<Button>(button));
  }
  // Sorting by sibling place makes an index in navButtons_ follow the layout: buttons at places 4,
  // 2 and 7 get the indices 1, 0 and 2.
  std::stable_sort(navButtons_.begin(), navButtons_.end(), [](const Ref<Button>& a, const Ref<Button>& b) {
    return a->transform()->siblingIndex() < b->transform()->siblingIndex();
  });
  // Runs after the sort, because the indices stored here must be the final ones. An animator with
  // no button above it gets no entry.
  for (const Ref<SimpleAnimator>* animator : animators) {
    const Button* button = buttonOf(animator->get());
    for (std::size_t i = 0; i < navButtons_.size(); ++i) {
      if (navButtons_[i].get() == button) animatorToIndexMapping_[animator->get()] = static_cast<int>(i);
    }
  }
}

void BottomBar::update() {
  if (Time::time() >= timeOfNextEventsCheck) checkEventsButton();
}

// Shows the events button when the events controller exists and either an event is current or the
// cloud time is ready. The button is looked up while the stored reference is empty.
void BottomBar::checkEventsButton() {
  if (!eventsButton_) eventsButton_ = Ref<Button>(buttonOf(eventsButtonAnimator.get()));
  HudNeighbours& events = HudNeighbours::current();
  const bool available = events.hasEventsController() && (events.hasCurrentEvent() || CloudTime::IsReady());
  if (Button* button = eventsButton_.get()) button->gameObject()->setActive(available);
  if (!available) {
    // Not available yet, so update() asks again in a second.
    timeOfNextEventsCheck = Time::time() + 1.0;
    return;
  }
  // A time that is never reached ends the polling; later checks come from the notifications or a
  // direct call.
  timeOfNextEventsCheck = std::numeric_limits<float>::max();
  if (GameObject* badge = eventsBadge.get()) badge->setActive(events.hasUnseenPlayableEvent());
}

void BottomBar::refreshProgressBadge() {
  // The subscription calls this same method, so the flag keeps each refresh from adding another
  // observer.
  if (!listeningForAchievementCollection) {
    listeningForAchievementCollection = true;
    observers_.push_back(NotificationServer::instance().subscribe(
        gameObject(), "AchievementWasCollected", NotificationServer::SimpleAction([this] { refreshProgressBadge(); })));
  }
  HudNeighbours& neighbours = HudNeighbours::current();
  if (GameObject* badge = progressBadge.get()) {
    badge->setActive(neighbours.hasUncollectedAchievements() || neighbours.isPreviousSeededEventPrizeAvailable());
  }
}

void BottomBar::refreshCraftingButton() {
  // Once hidden it stays hidden until the scene is built again.
  if (HudNeighbours::current().canShowCrafting()) return;
  if (Button* crafting = buttonOf(craftingButtonAnimator.get())) crafting->gameObject()->setActive(false);
}

void BottomBar::showNavButtons(bool isVisible) {
  BottomBar* bottom = bar();
  // A repeated request is dropped here, so the badge and crafting refreshes below run only when
  // the bar goes from hidden to shown.
  if (bottom == nullptr || bottom->navIsShowing == isVisible) return;
  bottom->navIsShowing = isVisible;
  SimpleAnimator* nav = bottom->bottomNavAnimator.get();
  if (!isVisible) {
    if (nav) nav->goReverse(nullptr);
    return;
  }
  if (nav) nav->goForward(nullptr);
  bottom->refreshProgressBadge();
  bottom->refreshCraftingButton();
}

// Shows or hides the whole in-level group without changing whether the buttons are slid in. The
// boot is tried on each call until it succeeds.
void BottomBar::showGameButtons(bool visible) {
  BottomBar* bottom = bar();
  if (bottom == nullptr) return;
  if (!bottom->hasBootedGameButtons) bottom->bootGameButtons();
  if (SimpleAnimator* holder = bottom->holderAnimator.get()) holder->gameObject()->setActive(visible);
  for (const Ref<PlayerPowerupButton>& button : bottom->powerupButtons) {
    if (PlayerPowerupButton* powerup = button.get()) powerup->show(visible);
  }
  if (SimpleAnimator* buttons = bottom->gameButtonsAnimator.get()) {
    // Puts the animator at the end that matches the flag, so the position agrees with the last
    // slide asked for.
    if (bottom->gameButtonsAreIn) {
      buttons->moveToEnd();
    } else {
      buttons->moveToFront();
    }
  }
  if (GameObject* backdrop = bottom->barBackdropGame.get()) backdrop->setActive(visible);
}

void BottomBar::enableBottomButtons(bool isEnabled) {
  BottomBar* bottom = bar();
  if (bottom == nullptr) return;
  for (const Ref<PlayerPowerupButton>& button : bottom->powerupButtons) {
    if (PlayerPowerupButton* powerup = button.get()) powerup->enableButton(isEnabled);
  }
  // Remembered so that bottomButtonWasPressed can apply the same state again to every button.
  bottom->areButtonsEnabled = isEnabled;
}

PlayerPowerupButton* BottomBar::getPowerupButton(const std::string& powerupId) {
  const BottomBar* bottom = bar();
  if (bottom == nullptr) return nullptr;
  for (const Ref<PlayerPowerupButton>& button : bottom->powerupButtons) {
    if (PlayerPowerupButton* powerup = button.get(); powerup && powerup->powerupId == powerupId) return powerup;
  }
  return nullptr;
}

// A powerup not defined yet stops the boot; the next showing tries again.
void BottomBar::bootGameButtons() {
  std::vector<PlayerPowerupButton*> byUnlockLevel;
  for (const Ref<PlayerPowerupButton>& button : powerupButtons) {
    PlayerPowerupButton* powerup = button.get();
    if (powerup == nullptr) continue;
    // Buttons earlier in the list have booted by now and are booted again on the next try, so
    // boot() has to bear repeated calls.
    if (!powerup->boot()) return;
    byUnlockLevel.push_back(powerup);
  }
  // The sort is stable, so equal levels keep their list order: levels 12, 5 and 12 put the second
  // button at place 1, the first at 2 and the third at 3. myPowerup() is read without a check,
  // relying on the successful boot above.
  std::stable_sort(byUnlockLevel.begin(), byUnlockLevel.end(), [](const auto* a, const auto* b) {
    return a->myPowerup()->levelUnlocked < b->myPowerup()->levelUnlocked;
  });
  // After the parent's first child, which is not a button.
  for (std::size_t place = 0; place < byUnlockLevel.size(); ++place) {
    byUnlockLevel[place]->transform()->setSiblingIndex(static_cast<int>(place) + 1);
  }
  hasBootedGameButtons = true;
}

void BottomBar::bottomButtonWasPressed() {
  if (BottomBar* bottom = bar()) enableBottomButtons(bottom->areButtonsEnabled);
}

void BottomBar::moveGameButtonsIn(float delay) {
  const PlaytimeOverseer* director = HudDirector::director();
  // On a tutorial level the call ends before anything is stopped, so a pending slide still runs.
  if (director && director->isTutorialLevel()) return;
  stopAllRoutines();
  AnimationHelper::playAfterDelay(this, delay, [this] { slideGameButtons(true); });
}

void BottomBar::moveGameButtonsOut(float delay) {
  stopAllRoutines();
  AnimationHelper::playAfterDelay(this, delay, [this] { slideGameButtons(false); });
}

// Slides the powerup buttons only when the flag says they are on the other side, but the closing
// step runs either way: in also sends the magnet out, and out also disables the buttons.
void BottomBar::slideGameButtons(bool in) {
  SimpleAnimator* buttons = gameButtonsAnimator.get();
  CanvasGroup* group = gameButtonsCanvasGroup.get();
  if (in && !gameButtonsAreIn) {
    gameButtonsAreIn = true;
    // The group takes input at once, while the powerup buttons are enabled only when the slide has
    // finished.
    if (buttons) buttons->goForward([] { enableBottomButtons(true); });
    if (group) group->interactable = true;
  } else if (!in && gameButtonsAreIn) {
    gameButtonsAreIn = false;
    if (buttons) buttons->goReverse(nullptr);
    if (group) group->interactable = false;
  }
  if (in) {
    moveMagnetOut(0.0f);
  } else {
    enableBottomButtons(false);
  }
}

void BottomBar::moveMagnetIn(float delay) {
  stopAllRoutines();
  startRoutine(magnetRoutine(delay));
}

// Waits out the delay, then brings the magnet in if the director is still waiting on balls, and
// sends the powerup buttons away.
Routine BottomBar::magnetRoutine(float delay) {
  if (delay > 0.0f) {
    float timer = 0.0f;
    while (timer < delay) {
      const BallLauncher* launcher = HudDirector::launcher();
      const bool lastBallOut = launcher && launcher->waitingForBalls() && launcher->IsLastBall();
      // Time counts faster while only the last ball is out: at the default 2.5, a delay of 5
      // seconds passes in 2. The test is made every frame, so the rate can change during the wait.
      timer += Time::deltaTime() * (lastBallOut ? lastBallMoveInMultiplier : 1.0f);
      co_await nextFrame();
    }
  }
  PlaytimeOverseer* director = HudDirector::director();
  // The turn may have ended during the wait, in which case the magnet must stay out.
  if (director == nullptr || !director->isWaitingOnBalls()) co_return;
  if (!magnetButtonIsIn) {
    SimpleAnimator* magnet = magnetAnimator.get();
    if (fastForwardLessonPending()) {
      // Play is paused before the slide starts, and the lesson begins when the slide has finished.
      director->pauseGamePlay(true);
      if (magnet) magnet->goForward([] { HudNeighbours::current().teachFastForward(); });
    } else if (magnet) {
      magnet->goForward(nullptr);
    }
    magnetButtonIsIn = true;
  }
  // Has to stay last, because it stops the bar's routines and this is one of them.
  moveGameButtonsOut(0.0f);
}

// Ends the lesson's highlight and pause at once, even when the magnet itself leaves only after the
// delay.
void BottomBar::moveMagnetOut(float delay) {
  if (fastForwardLessonPending()) {
    HudNeighbours::current().clearHighlightIfActive();
    PlaytimeOverseer* director = HudDirector::director();
    if (director && director->IsGameplayPaused()) director->pauseGamePlay(false);
  }
  stopAllRoutines();
  AnimationHelper::playAfterDelay(this, delay, [this] {
    // Tested when the delay is over rather than when the call is made, so a magnet that is already
    // out is not reversed again.
    if (!magnetButtonIsIn) return;
    magnetButtonIsIn = false;
    if (SimpleAnimator* magnet = magnetAnimator.get()) magnet->goReverse(nullptr);
  });
}

void BottomBar::highlight(SimpleAnimator* animator) {
  if (SimpleAnimator* previous = lastButtonPressed_.get()) previous->goReverse(nullptr);
  lastButtonPressed_ = Ref<SimpleAnimator>(animator);
  if (animator) animator->goForward(nullptr);
}

// An animator without an index is still highlighted, but the current index then stays as it was.
void BottomBar::makeCurrent(const Ref<SimpleAnimator>& animator) {
  highlight(animator.get());
  const auto index = animatorToIndexMapping_.find(animator.get());
  if (index != animatorToIndexMapping_.end()) currentNavButtonIndex = index->second;
}

// Leaves the section that is already current alone, so its highlight is not replayed, and ignores
// an animator that has no button.
void BottomBar::animateUnlessCurrent(const Ref<SimpleAnimator>& animator) {
  const auto index = animatorToIndexMapping_.find(animator.get());
  if (index == animatorToIndexMapping_.end() || index->second == currentNavButtonIndex) return;
  makeCurrent(animator);
}

void BottomBar::animateMapButton() { animateUnlessCurrent(mapButtonAnimator); }
void BottomBar::animateShopButton() { animateUnlessCurrent(shopButtonAnimator); }
void BottomBar::animateEventsButton() { animateUnlessCurrent(eventsButtonAnimator); }
void BottomBar::animationProgressButton() { animateUnlessCurrent(progressButtonAnimator); }

void BottomBar::shopButtonWasPressed() {
  makeCurrent(shopButtonAnimator);
  MenuController::showUI("ShopPanel", std::string("bonuses"));
}

void BottomBar::mapButtonWasPressed() {
  const auto events = animatorToIndexMapping_.find(eventsButtonAnimator.get());
  // The highlight moves here only when leaving the events section; from other sections this
  // handler leaves it unchanged.
  if (events != animatorToIndexMapping_.end() && events->second == currentNavButtonIndex) makeCurrent(mapButtonAnimator);
  NotificationServer::instance().postNotification("MapButtonWasPressed");
  HudNeighbours::current().unloadActiveEvent();
  MenuController::showUI("MapPanel");
}

void BottomBar::activeMapButtonWasPressed() { HudNeighbours::current().scrollToHighestUnlockedLevel(); }

void BottomBar::progressButtonWasPressed() {
  animationProgressButton();
  const bool prizeWaiting = HudNeighbours::current().isPreviousSeededEventPrizeAvailable();
  // A waiting prize from the previous seeded event opens the leaderboards instead of the
  // achievements.
  MenuController::showUI("ProgressPanel", std::string(prizeWaiting ? "leaderboards" : "achievements"));
}

void BottomBar::eventsButtonWasPressed() {
  HudNeighbours& events = HudNeighbours::current();
  // A map event is played from the map, so the map opens and the highlighted section stays as it
  // is.
  if (events.currentEventIsMapEvent()) {
    MenuController::showUI("MapPanel");
    return;
  }
  events.hideHighlightPanel();
  makeCurrent(eventsButtonAnimator);
  MenuController::showUI("EventsListPanel");
}

void BottomBar::craftingButtonWasPressed() {
  if (WumbleAnalyticsController* analytics = findObjectOfType<WumbleAnalyticsController>())
    analytics->logNonCriticalEvent(WumbleAnalyticsController::Event::CRAFTING_PANEL_OPEN);
  openCraftingDisplay("", "");
}

void BottomBar::openCraftingDisplay(const std::string& startingPanel, const std::string& highlightedPatternId) {
  // Open panels are cleared before the crafting panel is asked for, so it does not open on top of
  // them.
  MenuController::clearToMain();
  makeCurrent(craftingButtonAnimator);
  // Keys compare without regard to ASCII case, and an empty argument is left out, so a plain
  // button press passes an empty map.
  std::unordered_map<std::string, std::string, AsciiCaseHash, AsciiCaseEqual> context;
  if (!startingPanel.empty()) context["startingPanel"] = startingPanel;
  if (!highlightedPatternId.empty()) context["highlightedPatternId"] = highlightedPatternId;
  MenuController::showUI("CraftingPanel", context);
}

void BottomBar::menuButtonWasPressed() { MenuController::showUI("MainMenu"); }

void BottomBar::pauseButtonWasPressed() {
  // The pause is handed to the scene's close button; without one the press does nothing.
  if (CloseButton* close = findObjectOfType<CloseButton>()) close->pauseWasPressed();
}

}  // namespace carom
