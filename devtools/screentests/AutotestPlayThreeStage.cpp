/*
 * Switches between two modes to play a three-stage event. In list mode each call takes the next
 * entry of a prepared list, which covers setup, buy-in, claims and moving between panels; in play
 * mode playStep reads the screen until a stage is over. An entry made by addPlayAStage leaves list
 * mode, and a progress or success panel returns to it at the entry that follows. A lost stage
 * replaces the list with a fresh run of all stages, while an unexpected panel ends the test.
 */
#include "devtools/screentests/AutotestPlayThreeStage.h"

#include "devtools/script/AutotestScriptController.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "platform/core/Objects.h"

namespace carom {
namespace {

using Runner = AutotestScriptController;
using namespace ScreenTestSteps;

constexpr int kThreeStageCoins = 10000;
constexpr int kStages = 3;
constexpr const char* kStart = "ThreeStageEventStart";
constexpr const char* kProgress = "ThreeStageEventProgress";

}  // namespace

// Three stages at 600 seconds each give 1800 seconds for the whole run, replays after a lost stage
// included.
std::optional<double> AutotestPlayThreeStage::timeLimit() const { return kSecondsPerLevel * kStages; }

std::string AutotestPlayThreeStage::eventId() const { return theEvent_ ? theEvent_->eventId : std::string(); }

void AutotestPlayThreeStage::addAction(std::string panel, float seconds, std::function<void()> operation) {
  testActions_.push_back(PanelTestAction::raw(std::move(panel), seconds, std::move(operation)));
}

void AutotestPlayThreeStage::addAction(std::string panel, std::string action, float seconds) {
  testActions_.push_back(PanelTestAction::button(std::move(panel), std::move(action), seconds));
}

void AutotestPlayThreeStage::addPlayEvent() {
  // The event is looked up when the step runs, not when the list is built: resetTest builds the
  // list before setState has chosen an event.
  addAction("EventsListPanel", kStepSeconds, [this] { playEvent(); });
}

void AutotestPlayThreeStage::addPlayAStage() {
  // The list index has already moved past this entry when it runs, so the list later resumes with
  // the claim steps of the stage just played.
  addAction(kStart, 0.5f, [this] {
    boosts_.fillWithUnlockedBoosts();
    listMode_ = false;
  });
}

void AutotestPlayThreeStage::addDoNothing(float seconds) {
  addAction(kStart, seconds, [] {});
}

void AutotestPlayThreeStage::resetTest() {
  testComplete_ = false;
  boosts_.fillWithEveryBoost();
  listMode_ = true;
  testActionIndex_ = 0;
  // Old entries have to go before new ones are added, or a second run would replay the first list
  // ahead of its own.
  testActions_.clear();
  addAction("mapPanel", kStepSeconds, [this] { setState(); });
  addAction("mapPanel", "[Events]", kStepSeconds);
  addPlayEvent();
  // The buy-in panel is closed once and opened again before buying, so both of its ways out are
  // exercised.
  addAction("ThreeStageEventBuyIn", "[CloseButton]", kStepSeconds);
  addPlayEvent();
  addAction("ThreeStageEventBuyIn", "[BuyButton]", kStepSeconds);
  addAction(kStart, "[CloseButton]", kStepSeconds);
  addAction("EventsListPanel", "[CloseButton]", kStepSeconds);
  loadPlayEventActions();
}

void AutotestPlayThreeStage::loadPlayEventActions() {
  addAction("mapPanel", "[Events]", kStepSeconds);
  addPlayEvent();
  addPlayAStage();
  // Runs for stages 1 and 2, whose claims are on the progress panel. Stage 3 has no claim there;
  // its reward comes through the success panel and the chest after the loop.
  for (int stage = 1; stage < kStages; ++stage) {
    // The prefix is completed below: stage 1 gives [Stage1ClaimOpen] and then
    // [Stage1ClaimCollect].
    const std::string claim = "[Stage" + std::to_string(stage) + "Claim";
    addDoNothing(3.0f);
    addAction(kProgress, claim + "Open]", 3.5f);
    addAction(kProgress, claim + "Collect]", 3.5f);
    excerciseProgressPanel();
    addAction(kProgress, "[ContinueButton]", 2.5f);
    addPlayAStage();
  }
  addDoNothing(1.0f);
  addAction("ThreeStageEventSuccess", "[ClaimButton]", 2.5f);
  addAction("ChestOpenPanel", "[OpenButton]", 4.0f);
  addAction("ChestOpenPanel", "[ClaimButton]", 4.0f);
}

// Leaves the progress panel twice, first only as far as the events list and then all the way to
// the map, and ends on a reopened event so that the caller can press its continue button.
void AutotestPlayThreeStage::excerciseProgressPanel() {
  addAction(kProgress, "[CloseButton]", kStepSeconds);
  addPlayEvent();
  addAction(kProgress, "[CloseButton]", kStepSeconds);
  addAction("EventsListPanel", "[CloseButton]", kStepSeconds);
  addAction("mapPanel", "[Events]", kStepSeconds);
  addPlayEvent();
}

void AutotestPlayThreeStage::setState() {
  EventsController* events = findObjectOfType<EventsController>();
  if (events != nullptr) {
    events->unloadActiveEvent();
    events->clearEventState();
  }
  const int unlock = EnvironmentController::instance().intForKey("unlock map events at level", 0);
  Runner::setTheStateToLevel(unlock + 1, kThreeStageCoins);
  theEvent_ = events ? events->getNextThreeStageTimedEventMeta() : nullptr;
  if (!theEvent_) {
    gotLost(std::string("[") + kName + "] there is no three-stage event to play");
    testComplete_ = true;
    return;
  }
  KDebug::LogPurple("EVENT: " + eventId());
  EventsController::forceEventActive(eventId());
}

void AutotestPlayThreeStage::playEvent() {
  if (!Runner::tryActionOnPanel("EventsListPanel", "[PlayEventButton_" + eventId() + "]", 2.0f)) failTest();
}

void AutotestPlayThreeStage::processNextListStep() {
  // Reaching the end of the list is how the test succeeds; the other places that complete it
  // record an error first.
  if (testActionIndex_ >= testActions_.size()) {
    testComplete_ = true;
    return;
  }
  // Copied, with the index advanced first, so the step stays valid if its operation changes the
  // list, and a step that fails is not repeated.
  const PanelTestAction step = testActions_[testActionIndex_++];
  if (step.isRaw()) {
    step.rawAction();
  } else if (Runner* runner = Runner::instance()) {
    runner->tryAction(step);
  }
}

void AutotestPlayThreeStage::processNextStep() {
  if (listMode_) {
    processNextListStep();
    return;
  }
  if (!playStep()) failTest();
}

bool AutotestPlayThreeStage::playStep() {
  if (Runner::isOnRightPanel("mapPanel")) {
    if (!tryOn("MapPanel", "[Events]")) failTest();
    return true;
  }
  // Boosts come before the play button on this same panel, which would otherwise start the stage
  // without them.
  if (Runner::isOnRightPanel(kStart) && boosts_.wantsMore()) {
    boosts_.chooseBoost(kStart);
    return true;
  }
  if (tryOn(kStart, "[PlayButton]") || tryOn("GameViewDelegate", "Autoplay til panel Change") ||
      tryOn("InteractionPanel", "pickInteractionPoint") || tryOn("pausePanel", "[Resume]")) {
    return true;
  }
  if (Runner::isOnRightPanel("RefillPanel")) {
    (void)payForRefill();
    return true;
  }
  if (tryOn("RefillAwardPanel", "[OK]")) return true;
  // Half the time the test tries to continue and the step ends, whether or not the press worked.
  // Otherwise the refusal below is tried.
  if (Runner::isOnRightPanel("ContinuePanel") && coinFlip()) {
    (void)tryOn("ContinuePanel", "[Continue]");
    return true;
  }
  if (tryOn("ContinuePanel", "[NoThanks]") || tryOn("GameOverSkipSequence", "wait...")) return true;
  // Nothing is pressed here; the next call takes the waiting list entry, which works on these
  // panels.
  if (Runner::isOnRightPanel(kProgress) || Runner::isOnRightPanel("ThreeStageEventSuccess")) {
    listMode_ = true;
    return true;
  }
  if (Runner::isOnRightPanel("ThreeStageEventLostProgress")) {
    failedLevel();
    return true;
  }
  return false;
}

// Starts again from stage 1 without the buy-in or the setup, so the chosen event and the player's
// state are kept.
void AutotestPlayThreeStage::failedLevel() {
  listMode_ = true;
  testActions_.clear();
  testActionIndex_ = 0;
  addAction("ThreeStageEventLostProgress", "[ContinueButton]", kStepSeconds);
  addAction(kStart, "[CloseButton]", kStepSeconds);
  addAction("EventsListPanel", "[CloseButton]", kStepSeconds);
  loadPlayEventActions();
}

void AutotestPlayThreeStage::failTest() {
  gotLost(std::string("[") + kName +
          "] trying to play daily challenge, got lost in the UI panel:" + Runner::currentPanelName());
  testComplete_ = true;
}

}  // namespace carom
