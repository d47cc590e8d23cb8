/*
 * Takes a finished run from the backend post to the tier display. Moving in puts the widgets back
 * to the loading state, and the post starts once the move is over. Its success asks for today's
 * standings, and the first answer holding the player's own row opens the result. The score
 * count-up then starts the panel animation, whose action track calls back for the tier rise.
 * Delayed callbacks hold a Ref and look the panel up again before touching it, since it may be
 * gone by then. The time-out handle is shared by the post, its answer and the retry prompt.
 */
#include "screens/dailies/DailySeededSuccessPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/config/EnvironmentController.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventsController.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "foundation/clock/TimeController.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "screens/celebration/CelebrationEvents.h"
#include "screens/celebration/CelebrationShower.h"
#include "screens/dailies/DailyScores.h"
#include "screens/dailies/DailySeededBadgeDisplay.h"
#include "screens/text/ScreenText.h"
#include "services/prompts/PostLevelPrompts.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/audio/SoundController.h"
#include "ui/movers/BoingPopper.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"
#include "ui/text/LocalizedUIDynamicText.h"

namespace carom {
namespace {

constexpr int kStandingsCount = 2;
constexpr float kCountUpSeconds = 1.0f;
// The score label grows to this scale while it counts up, then shrinks back to 1 in
// kSwellBackSeconds.
constexpr float kScoreSwell = 1.5f;
constexpr float kSwellBackSeconds = 0.2f;


void setText(const Ref<Text>& label, const std::string& text) {
  if (Text* target = label.get()) target->text = text;
}

DailyEvents* dailyEvents() {
  EventsController* events = EventsController::ifPresent();
  return events ? &events->dailies() : nullptr;
}

PlaytimeOverseer* director() { return findObjectOfType<PlaytimeOverseer>(); }

}  // namespace

// Read afresh from the overseer at each use, and 0 when there is none.
int DailySeededSuccessPanel::score() const {
  const PlaytimeOverseer* overseer = director();
  return overseer ? overseer->scoreThisLevel() : 0;
}

// A context that holds no bool leaves showScore as it was, which is true on a fresh panel.
void DailySeededSuccessPanel::setPanelContext(const std::any& context) {
  if (const bool* shown = contextAs<bool>(context)) showScore = *shown;
}

void DailySeededSuccessPanel::panelWillMoveIn() {
  // Work left from an earlier showing ends here. The time-out handle goes with it, so
  // cancelTimeout never stops a routine that has already ended.
  stopAllRoutines();
  timeout_.reset();
  MapPanel::switchToMapMain();
  for (const Ref<GameObject>& object : scoreObjects) setActive(object, showScore);
  const PlaytimeOverseer* overseer = director();
  const LevelMeta* current = overseer ? overseer->currentLevel() : nullptr;
  theLevel_ = current ? std::make_shared<const LevelMeta>(*current) : nullptr;
  setText(levelNumber, ScreenText::text("leaderboard_type_header_daily"));
  if (LocalizedUIDynamicText* best = highScore.get()) best->gameObject()->setActive(false);
  setText(thisScore, "0");
  // A swell cut short by closing the panel would otherwise leave the label enlarged.
  if (Text* label = thisScore.get()) label->transform()->setLocalScale(Vector3::one());
  hasUgradedTier = false;
  for (const Ref<SimpleAnimator>& animator : {panelAnimator, upgradeTierAnimator}) {
    if (SimpleAnimator* track = animator.get()) track->stopAndMoveToFront();
  }
  setActive(shareButton, PostLevelPrompts::current().shareIsSupported() &&
                             EnvironmentController::instance().boolForKey("enable high score share popup", false));
  setText(titleLabel, ScreenText::text("screen_clear_level_complete_3"));
  const std::string grouped = ScreenText::groupedNumber(score());
  setText(scoreSubmitDisplay, ScreenText::dynamic("events_daily_leaderboard_submit_score_display", grouped));
  setText(retryPanelScoreDisplay, grouped);
  setActive(resultPanel, false);
  setActive(retryPromptParent, false);
  setActive(loadingPanel, true);
  // Cleared for each showing, so that standingsReceived accepts one answer per showing.
  hasProcessedScores = false;
}

// One post: the backend keeps the best score, so posting it again would only add writes.
void DailySeededSuccessPanel::panelDidMoveIn() { tryPostCurrentScore(0.0f); }

void DailySeededSuccessPanel::cancelTimeout() {
  if (timeout_) stopRoutine(*timeout_);
  timeout_.reset();
}

// A delay up to kImmediateDelay posts inside this call. A longer one, such as the retry button's
// half second, keeps the loading panel up first. The old time-out is cancelled at once, so it
// can't raise the prompt during the wait.
void DailySeededSuccessPanel::tryPostCurrentScore(float delay) {
  cancelTimeout();
  setActive(resultPanel, false);
  setActive(retryPromptParent, false);
  setActive(loadingPanel, true);
  if (delay <= AnimationHelper::kImmediateDelay) {
    postNow();
    return;
  }
  AnimationHelper::playAfterDelay(this, delay, [self = Ref<DailySeededSuccessPanel>(this)] {
    if (DailySeededSuccessPanel* panel = self.get()) panel->postNow();
  });
}

// Started after the post, the timer would miss the cancel of an immediate answer and later raise
// the retry prompt over a finished result.
void DailySeededSuccessPanel::postNow() {
  const Ref<DailySeededSuccessPanel> self(this);
  // The time-out stands before the post, which may answer inside the call.
  timeout_ = AnimationHelper::playAfterDelay(this, submissionTimeout, [self] {
    if (DailySeededSuccessPanel* panel = self.get()) panel->showRetryPrompt();
  });
  DailyScores::current().postScore(score(), [self](bool success) {
    if (DailySeededSuccessPanel* panel = self.get()) panel->postAnswered(success);
  });
}

// Reached from the timer itself or from a failed post after its cancel, so the handle has nothing
// left to stop. A success that comes in after the prompt still counts: standingsReceived hides the
// prompt again.
void DailySeededSuccessPanel::showRetryPrompt() {
  timeout_.reset();
  setActive(retryPromptParent, true);
}

void DailySeededSuccessPanel::postAnswered(bool success) {
  cancelTimeout();
  if (!success) {
    showRetryPrompt();
    return;
  }
  DailyScores::current().todaysStandings(
      kStandingsCount, true, [self = Ref<DailySeededSuccessPanel>(this)](std::vector<GameSparksScoreEntry> entries) {
        if (DailySeededSuccessPanel* panel = self.get()) panel->standingsReceived(entries);
      });
}

void DailySeededSuccessPanel::standingsReceived(const std::vector<GameSparksScoreEntry>& entries) {
  // A retry after a time-out can bring two answers, and the flag lets only the first one through.
  // An answer without the player's row returns before the flag is set, so a later one can still be
  // used.
  if (hasProcessedScores || !gameObject()->activeInHierarchy()) return;
  const auto mine = std::find_if(entries.begin(), entries.end(), [](const auto& entry) { return entry.IsMe; });
  if (mine == entries.end()) return;
  hasProcessedScores = true;
  DailyEvents* modes = dailyEvents();
  // Tier 0 or below does not mark the day as complete.
  if (modes && mine->Tier > 0) modes->markTodaysDailySeededAsComplete();
  startRoutine(displayRoutine());
  setActive(resultPanel, true);
  setActive(loadingPanel, false);
  setActive(retryPromptParent, false);
  // The stored tier must be read before setDailySeededTier overwrites it. With 2 stored and 3 in
  // the entry, the flag becomes true, the badge first draws 2, and triggerUpdateBadgeAndText later
  // finds 3. With 3 in both, the flag stays false and no rise plays.
  const int storedTier = modes ? modes->getDailySeededTier() : 0;
  hasUgradedTier = storedTier < mine->Tier;
  // The old tier shows first; the tier animation brings the new one.
  updateTier(storedTier);
  if (modes) modes->setDailySeededTier(mine->Tier);
  animateScore(*mine);
  SoundController::playSoundEvent("UI_Character_Celebrate_Wumble");
  confettiParticleID_ = CelebrationEvents::playEventInUI(victoryParticlesKey, confettiParticlesRawImage.get());
  CelebrationShower* shower = confettiParticlesRawImage.get();
  if (confettiParticleID_ && shower) shower->gameObject()->setActive(true);
}

// The count runs to this run's score, while the high score label shows the backend's entry. After
// a run of 800 with a best of 1200, the label counts to 800 and the high score reads 1200.
void DailySeededSuccessPanel::animateScore(const GameSparksScoreEntry& entry) {
  const Ref<DailySeededSuccessPanel> self(this);
  const int total = score();
  const int best = entry.Score;
  AnimationHelper::lerpMe(
      this, kCountUpSeconds,
      [self, total](float t) {
        DailySeededSuccessPanel* panel = self.get();
        Text* label = panel ? panel->thisScore.get() : nullptr;
        if (label == nullptr) return;
        // For a total of 1000, t = 0.25 gives 250 at scale 1.125. The product is taken in double
        // because a float can't hold every whole number above 16777216.
        label->text = ScreenText::groupedNumber(std::llround(static_cast<double>(total) * t));
        const float scale = AnimationHelper::lerpNoClamp(1.0f, kScoreSwell, t);
        label->transform()->setLocalScale({scale, scale, 1.0f});
      },
      [self, total, best] {
        DailySeededSuccessPanel* panel = self.get();
        if (panel == nullptr) return;
        if (Text* label = panel->thisScore.get()) {
          // Writes the exact total, whatever t the last step had.
          label->text = ScreenText::groupedNumber(total);
          const Ref<Text> shrinking(label);
          AnimationHelper::lerpMe(panel, kSwellBackSeconds, [shrinking](float t) {
            // lerpNoClamp would carry a t above 1 past the target and leave the label smaller than
            // normal, hence the cap.
            const float scale = AnimationHelper::lerpNoClamp(kScoreSwell, 1.0f, std::min(t, 1.0f));
            if (Text* swell = shrinking.get()) swell->transform()->setLocalScale({scale, scale, 1.0f});
          });
        }
        if (LocalizedUIDynamicText* high = panel->highScore.get()) {
          high->updateReplacements(ScreenText::groupedNumber(best), "", "");
          high->gameObject()->setActive(true);
          BoingPopper::boingGrow(high->transform(), 1.25f, 0.35f);
        }
        // Started only now, so the tier rise its action track triggers comes after the count.
        if (SimpleAnimator* animator = panel->panelAnimator.get()) animator->playForward();
      });
}

// Loops until stopAllRoutines ends it. Asking again each second lets a claimed prize or the
// passing of midnight change the display while the panel stays open.
Routine DailySeededSuccessPanel::displayRoutine() {
  while (true) {
    const DailyEvents* modes = dailyEvents();
    const bool prizeWaiting = modes && modes->isPreviousSeededEventPrizeAvailable();
    setActive(prizeAvailableParent, prizeWaiting);
    setActive(countdownFrameParent, !prizeWaiting);
    setActive(tryAgainButton, !prizeWaiting);
    setActive(replayMessageParent, !prizeWaiting);
    if (!prizeWaiting) setText(prizeAvailableInTime, TimeController::timeTillEndOfDayString(true));
    co_await waitForSeconds(1.0f);
  }
}

void DailySeededSuccessPanel::updateTier(int tier) {
  // Tier 3 still gets the first text; tier 4 and above get the second.
  setText(retryMessage, ScreenText::text(tier < 4 ? "events_daily_leaderboard_try_again"
                                                  : "events_daily_leaderboard_try_again_score"));
  setText(tierNameText, DailySeededBadgeDisplay::tierName(tier));
  if (DailySeededBadgeDisplay* badge = tierBadge.get()) badge->setBadgeDisplay(tier);
}

void DailySeededSuccessPanel::triggerUpdateTierAnimation() {
  if (!hasUgradedTier) return;
  SimpleAnimator* panel = panelAnimator.get();
  SimpleAnimator* rise = upgradeTierAnimator.get();
  // Leaves before the pause, because only the end of the rise resumes the panel animation.
  if (rise == nullptr) return;
  if (panel) panel->pause(true);
  rise->goForward([waiting = Ref<SimpleAnimator>(panel)] {
    if (SimpleAnimator* resumed = waiting.get()) resumed->pause(false);
  });
}

// standingsReceived has already stored the new tier, so this draws the new badge over the old one.
void DailySeededSuccessPanel::triggerUpdateBadgeAndText() {
  const DailyEvents* modes = dailyEvents();
  updateTier(modes ? modes->getDailySeededTier() : 0);
}

void DailySeededSuccessPanel::replayLevelButtonWasPressed() {
  MenuController::popUI();
  if (DailyEvents* modes = dailyEvents()) modes->showDailySeededEvent();
}

void DailySeededSuccessPanel::mapButtonWasPressed() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
  // Filled in while the overseer still has its level, before the unload and clean-up below.
  if (!theLevel_) {
    const PlaytimeOverseer* overseer = director();
    const LevelMeta* current = overseer ? overseer->currentLevel() : nullptr;
    if (current) theLevel_ = std::make_shared<const LevelMeta>(*current);
  }
  if (EventsController* events = EventsController::ifPresent()) events->unloadActiveEvent();
  if (PlaytimeOverseer* overseer = director()) overseer->cleanUpAfterLevelClose();
  // The progress panel opens from the interstitial's callback, not directly after this call.
  PostLevelPrompts::current().showInterstitial(kPostLevelPlacement,
                                               [] { MenuController::showUI("ProgressPanel", std::string("leaderboards")); });
  if (SoundController* sound = SoundController::instance()) {
    sound->fadeOutAllPlayingEvents("EVENT_LevelComplete_Celebration", 0.75f);
  }
}

void DailySeededSuccessPanel::shareButtonWasPressed() { PostLevelPrompts::current().showHighScoreShare(score(), -1); }

void DailySeededSuccessPanel::retryPostButtonWasPressed() { tryPostCurrentScore(0.5f); }

// Without this the display loop would keep running and a pending time-out could raise the prompt
// on a closed panel. The confetti is stopped by its ID before the ID is dropped.
void DailySeededSuccessPanel::panelDidMoveOut() {
  CelebrationEvents::stopLoopingParticles(confettiParticleID_, confettiParticlesRawImage.get());
  confettiParticleID_.reset();
  if (CelebrationShower* shower = confettiParticlesRawImage.get()) shower->gameObject()->setActive(false);
  stopAllRoutines();
  timeout_.reset();
}

}  // namespace carom
