/*
 * Runs the screen that follows a won level, from picking which panel to open to leaving for the
 * next one. Moving in copies the director's level, resets the labels and stars, runs the unlock
 * checks and posts the score; the count-up and the particles wait until the move has ended. The
 * leaderboard strip is filled once the score post answers. The continue button picks a way out by
 * the kind of level, and each way cleans up the director before the post-level advert. Callbacks
 * that touch the panel hold a Ref and test it first.
 */
#include "screens/levelsuccess/GameSuccessPanel.h"

#include <algorithm>
#include <any>
#include <cmath>

#include <fmt/format.h>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/catalogue/WorldMeta.h"
#include "meta/events/EventPaletteSwapUI.h"
#include "meta/map/MapNarrative.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/MapAndEvents.h"
#include "playfield/director/services/ResultPanels.h"
#include "screens/celebration/CelebrationEvents.h"
#include "screens/celebration/CelebrationShower.h"
#include "screens/leaderboard/LevelLeaderboardStrip.h"
#include "screens/levelsuccess/GameSuccessWumbleSounds.h"
#include "screens/levelsuccess/StarFill.h"
#include "screens/neighbours/LevelLeaderboards.h"
#include "screens/neighbours/ScreenNeighbours.h"
#include "screens/adverts/EarnCoinsAdOffer.h"
#include "services/prompts/PostLevelPrompts.h"
#include "screens/text/ScreenText.h"
#include "ui/audio/SoundController.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// One star's place in the panel's stars list, counted from zero, the thermometer fill at which it
// pops, and the sound played with it.
struct StarStep {
  std::size_t index;
  float threshold;
  const char* sound;
};

// Star 3 is tried first so that one step never starts two stars.
constexpr StarStep kStarSteps[] = {
    {2, 1.0f, "UI_LevelSuccess_Star3"}, {1, 0.66f, "UI_LevelSuccess_Star2"}, {0, 0.33f, "UI_LevelSuccess_Star1"}};


// Both ways out call this so that the shared close button keeps no handler from this screen once
// it is left.
void clearCloseHandler() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
}

PlaytimeOverseer* director() { return PlaytimeOverseer::instance(); }

// Pairs a lock with the configuration key that holds the level number needed to open it.
struct UnlockAfterLevel {
  GameStateLocks flag;
  const char* key;
};

constexpr UnlockAfterLevel kUnlocks[] = {{GameStateLocks::freeGifts, "free gift after level"},
                                         {GameStateLocks::dailyChallenge, "daily challenge after level"},
                                         {GameStateLocks::dynamicDifficulty, "dynamic difficulty after level"}};

}  // namespace

// The kinds of level are tested in order and the first match wins. With no current level the tests
// are skipped and the ordinary panel opens.
void GameSuccessPanel::showGameSuccess(bool showScore) {
  PlaytimeOverseer* overseer = director();
  const LevelMeta* level = overseer ? overseer->currentLevel() : nullptr;
  if (level) {
    // This comes before the branches below, so an event's ambient sound is stopped even when
    // another screen takes over.
    if (MapAndEvents::current().isInsideSpecialEvent(*level) && level->world) {
      PostLevelPrompts::current().stopCompoundEvent(level->world->ambientSoundEvent);
    }
    if (MapAndEvents::current().isDailySeededLevel(*level)) {
      ResultPanels::open("DailySeededSuccessPanel", showScore);
      return;
    }
    if (MapAndEvents::current().isThreeStageLevel(level->mapId)) {
      ScreenNeighbours::current().showThreeStageEvent();
      return;
    }
  }
  ResultPanels::open(kPanelName);
}

// A context that holds anything but a bool makes any_cast return null, and the earlier setting
// stays.
void GameSuccessPanel::setPanelContext(const std::any& context) {
  if (const bool* flag = std::any_cast<bool>(&context)) showScore_ = *flag;
}

// Judges this attempt's score, not the stored best, so replaying a level with a lower score can
// lose the perfect title. False without a level.
bool GameSuccessPanel::checkForPerfectLevel() const {
  PlaytimeOverseer* overseer = director();
  if (!overseer || !overseer->currentLevel()) return false;
  return StarFill::starCountThisAttempt(*overseer->currentLevel(), overseer->scoreThisLevel()) > 2;
}

// An empty map id becomes nullopt here, whereas postScores sends "main" for the same level.
std::optional<std::string> GameSuccessPanel::mapOfLevel() const {
  if (!theLevel_ || theLevel_->mapId.empty()) return std::nullopt;
  return theLevel_->mapId;
}

// The tests run from certain answers to chance: too low a level or a hero's journey game says no,
// a daily challenge or an unseen chat says yes, and a score below two stars says no. Only then is
// a number drawn.
bool GameSuccessPanel::shouldCalloutGifPreview() const {
  EnvironmentController& config = EnvironmentController::instance();
  LevelController* catalogue = LevelController::instance();
  const int highest = catalogue ? catalogue->highestLevelCompleted(std::nullopt) : 0;
  if (highest < config.intForKey("level number to allow gif preview", 10) ||
      ScreenNeighbours::current().isPlayingFromHeroesJourney())
    return false;
  if (isDailyChallengeMap()) return true;
  if (!theLevel_) return false;
  const auto chat = MapNarrative::current().narrativeChatForLevel(theLevel_->levelNumber, std::string());
  if (chat && !chat->seen) return true;
  const int score = director() ? director()->scoreThisLevel() : 0;
  if (score < theLevel_->scoreNeededForStar(2)) return false;
  float chance = config.floatForKey("show gif preview callout chance", 0.4f);
  // With the default 0.4, a three-star score keeps the chance at 0.4 and a two-star score halves
  // it to 0.2.
  if (score < theLevel_->scoreNeededForStar(3)) chance *= 0.5f;
  return KuldraRandom::value() < chance;
}

// Reads the panel's own copy of the level, so the answer holds for the level being shown and is
// valid only after panelWillMoveIn has set theLevel_.
bool GameSuccessPanel::isDailyChallengeMap() const {
  return theLevel_ && MapAndEvents::current().isDailyChallengeLevel(theLevel_->mapId);
}

// The order matters: perfectLevel_ and theLevel_ are set first because the title, particles,
// palette, daily check, unlocks and score post below all read them.
void GameSuccessPanel::panelWillMoveIn() {
  stopAllRoutines();
  MapAndEvents::current().switchToMapMain();
  for (const Ref<GameObject>& object : scoreObjects) setActive(object, showScore_);
  perfectLevel_ = checkForPerfectLevel();
  const LevelMeta* current = director() ? director()->currentLevel() : nullptr;
  theLevel_ = current ? std::make_shared<const LevelMeta>(*current) : nullptr;
  const int number = theLevel_ ? theLevel_->levelNumber : 0;
  if (Text* label = levelNumber.get()) label->text = ScreenText::dynamic("achievement_level", std::to_string(number));
  if (Text* best = highScore.get()) best->gameObject()->setActive(false);
  // The count-up starts only in panelDidMoveIn, so the label must not show the last level's score
  // while the panel slides in.
  if (Text* score = thisScore.get()) score->text = "0";
  victoryParticlesKey_ = perfectLevel_ ? loopingConfettiParticleKey : singleConfettiParticleKey;
  if (paletteSwaps.empty()) paletteSwaps = EventPaletteSwapUI::collect(*gameObject());
  EventPaletteSwapUI::updateAll(paletteSwaps, theLevel_.get());
  if (isDailyChallengeMap()) {
    if (Text* label = levelNumber.get()) label->text = ScreenText::text("daily_challenge_title");
    // Hiding the parent also silences starCheck, which returns early while the stars are inactive,
    // so a daily challenge pops none.
    setActive(levelStarsParent, false);
  } else {
    resetStars();
  }
  setActive(shareButton, PostLevelPrompts::current().shareIsSupported() &&
                             EnvironmentController::instance().boolForKey("enable high score share popup", false));
  if (Text* title = titleLabel.get()) {
    title->text = ScreenText::text(perfectLevel_ ? "menu_level_end_perfect" : "menu_level_end_good");
  }
  tryShowEarnCoinsOffer();
  setActive(wumbleVictory, true);
  victoryState_ = perfectLevel_ ? "Character_UI_Victory_Perfect" : "Character_UI_Victory";
  runUnlockChecks();
  postScores();
}

// Each star goes back to the front of its animation because starCheck starts only stars that are
// at the front; one left at its end from the last win would not pop again.
void GameSuccessPanel::resetStars() {
  setActive(levelStarsParent, true);
  setActive(threeStarsParent, true);
  if (Image* fill = starThermometer.get()) fill->setFillAmount(0.0f);
  for (const Ref<SimpleAnimator>& star : stars) {
    if (SimpleAnimator* animator = star.get()) animator->stopAndMoveToFront();
  }
  setActive(heroStarParent, false);
}

// Runs on each showing, but a lock already open is skipped, so each unlock is made and saved once.
// A key missing from the configuration counts as 0, which any level numbered 0 or higher meets.
// The ball offer is tried even without a level.
void GameSuccessPanel::runUnlockChecks() {
  if (theLevel_) {
    for (const UnlockAfterLevel& unlock : kUnlocks) {
      if (GameStateController::itemIsUnlocked(unlock.flag)) continue;
      if (theLevel_->levelNumber >= EnvironmentController::instance().intForKey(unlock.key, 0)) {
        GameStateController::unlockItem(unlock.flag);
        GameStateController::save();
      }
    }
  }
  PostLevelPrompts::current().tryActivateSpecialWumbleBallOffer();
}

// A level numbered zero or lower is not posted, and the strip is refreshed straight away.
// Otherwise the strip is cleared now and refilled from the callback, whether or not the post
// succeeded, so it asks for scores after the new one was sent.
void GameSuccessPanel::postScores() {
  if (!theLevel_ || theLevel_->levelNumber <= 0) {
    updateGameSparksDisplay();
    return;
  }
  if (LevelLeaderboardStrip* strip = gameSparksParent.get()) strip->clearGameSparksDisplay();
  const std::string map = theLevel_->mapId.empty() ? "main" : theLevel_->mapId;
  // A daily challenge is posted as level 1 of its own map, and updateGameSparksDisplay asks for
  // the same number; the two must agree or the strip would show another board.
  const int level = isDailyChallengeMap() ? 1 : theLevel_->levelNumber;
  const int score = director() ? director()->scoreThisLevel() : 0;
  const Ref<GameSuccessPanel> self(this);
  LevelLeaderboards::current().TryPostHighScore(map, level, score, [self](bool) {
    if (GameSuccessPanel* panel = self.get()) panel->updateGameSparksDisplay();
  });
  LevelLeaderboards::current().TryPostHighLevel(map, level);
}

// Hides the strip when leaderboards are not allowed; otherwise empties it, holds scrolling off and
// requests the board. The rows arrive later, so the score is captured now and compared with the
// player's row then.
void GameSuccessPanel::updateGameSparksDisplay() {
  LevelLeaderboardStrip* strip = gameSparksParent.get();
  if (!strip) return;
  if (!LevelLeaderboardStrip::isAllowed()) {
    strip->gameObject()->setActive(false);
    return;
  }
  strip->clearGameSparksDisplay();
  strip->enableScrolling(false);
  const int level = isDailyChallengeMap() ? 1 : (theLevel_ ? theLevel_->levelNumber : 0);
  const int score = director() ? director()->scoreThisLevel() : 0;
  const Ref<GameSuccessPanel> self(this);
  const Ref<LevelLeaderboardStrip> board(strip);
  strip->requestScores(mapOfLevel(), level, [self, board, score](const LevelLeaderboardStrip::Placement& placed) {
    LevelLeaderboardStrip* shown = board.get();
    GameSuccessPanel* panel = self.get();
    if (!shown || !panel) return;
    shown->enableScrolling(false);
    float position = 0.0f;
    // The row is celebrated only when it shows this attempt's score. If the player's best is 9000
    // and this attempt made 7000, the row stays still.
    const bool animating = placed.player && placed.player->shownScore() == score;
    // With four entries or fewer the strip stays at position 0 and does not scroll. With more, it
    // goes to 1 when a separator is shown, or to the player's row when there is none.
    if (placed.entryCount > 4) {
      if (placed.player) {
        position = placed.separatorShown ? 1.0f : shown->rowPosition(*placed.player, placed.entryCount, animating);
      }
      shown->enableScrolling(true);
    }
    shown->scrollTo(position);
    if (!animating) return;
    // The neighbouring rows may be missing or replaced before the animation calls back, so they
    // are held as Refs and tested there.
    const Ref<GameSparksScoreDisplay> above(placed.above);
    const Ref<GameSparksScoreDisplay> below(placed.below);
    placed.player->runShowAnimation([above, below] {
      if (GameSparksScoreDisplay* row = above.get()) row->runAffectedAnimation();
      if (GameSparksScoreDisplay* row = below.get()) row->runAffectedAnimation();
    });
    // The swelling row pushes the content about; the view keeps it in place meanwhile.
    AnimationHelper::lerpMe(panel, placed.player->showAnimationDuration, [board, position](float) {
      if (LevelLeaderboardStrip* s = board.get()) s->scrollTo(position);
    });
  });
}

// Posts again whatever the login result, which also refreshes the strip through postScores.
void GameSuccessPanel::gameSparksLogInButtonWasPressed() {
  const Ref<GameSuccessPanel> self(this);
  LevelLeaderboards::current().ConnectToGameSparksWithBestAuth(true, [self](bool) {
    if (GameSuccessPanel* panel = self.get()) panel->postScores();
  });
}

// The particle ids are kept because panelDidMoveOut needs them to stop the looping effects.
void GameSuccessPanel::panelDidMoveIn() {
  if (showScore_) runThermometer();
  SoundController::playSoundEvent("UI_Character_Celebrate_Wumble");
  confettiParticleID_ = CelebrationEvents::playEventInUI(victoryParticlesKey_, confettiParticles.get());
  if (perfectLevel_) {
    fireworksParticleID_ = CelebrationEvents::playEventInUI(loopingFireworksParticleKey, fireworksParticles.get());
  }
  // The character cheers on its landing beat.
  if (GameObject* character = wumbleVictory.get()) {
    if (auto* sounds = character->getComponent<GameSuccessWumbleSounds>()) {
      const Ref<GameSuccessWumbleSounds> cheer(sounds);
      AnimationHelper::playAfterDelay(sounds, 0.5f, [cheer] {
        if (GameSuccessWumbleSounds* s = cheer.get()) s->PlaySuccessSound();
      });
    }
  }
}

// Drives the score label, the fill and the stars from one eased value, so they stay in step. With
// a straight curve, a score of 12000 and a target of 0.7, halfway through shows 6000 and a fill of
// 0.35, which is past 0.33 and pops the first star.
void GameSuccessPanel::runThermometer() {
  PlaytimeOverseer* overseer = director();
  if (!overseer || !overseer->currentLevel()) return;
  const LevelMeta& level = *overseer->currentLevel();
  const int score = overseer->scoreThisLevel();
  bool reachedFirstStar = true;
  const float target = std::clamp(StarFill::fillTarget(level, score, &reachedFirstStar), 0.0f, 1.0f);
  // A win without a star is only logged; the count-up still runs with the low target.
  if (!reachedFirstStar) {
    KDebug::LogError(fmt::format(
        "[GameSuccessPanel] The player somehow managed to finished level '{0}' in map '{1}' without getting any "
        "stars with a score of '{2}'. A level designer should look at this level to see if it is possible to beat.",
        level.levelID, level.mapId, score));
  }
  const float length = starThermometerFillSpeed.duration();
  const Ref<GameSuccessPanel> self(this);
  // Copied so that the callback evaluates the same curve and length throughout, even if the
  // setting changes meanwhile.
  const AnimationCurve curve = starThermometerFillSpeed;
  AnimationHelper::lerpMe(
      length,
      [self, curve, length, target, score](float t) {
        GameSuccessPanel* panel = self.get();
        if (!panel) return;
        // The callback's t runs from 0 to 1 while the curve is read in its own seconds, so t is
        // scaled by the length: at 0.5 on a 2 second curve it reads the value at 1 second.
        const float a = curve.evaluate(length * t);
        if (Text* label = panel->thisScore.get()) {
          label->text = ScreenText::groupedNumber(std::llround(a * static_cast<float>(score)));
        }
        if (Image* fill = panel->starThermometer.get()) fill->setFillAmount(a * target);
        panel->starCheck(a * target);
      },
      [self, target, score] {
        if (GameSuccessPanel* panel = self.get()) panel->finishThermometer(target, score);
      });
}

// Sets the exact end values, since the curve need not end at 1 and the running score passes
// through a float, which cannot hold every whole number above 16777216.
void GameSuccessPanel::finishThermometer(float target, int score) {
  if (Text* label = thisScore.get()) label->text = ScreenText::groupedNumber(score);
  if (Image* fill = starThermometer.get()) fill->setFillAmount(target);
  starCheck(target);
  if (!theLevel_) return;
  // A negative stored score means there is none to show, and then this attempt's score stands as
  // the best.
  int best = LevelController::instance() ? LevelController::instance()->scoreForLevel(*theLevel_) : -1;
  if (best < 0) best = score;
  KDebug::LogColor("#44C", fmt::format("[GameSuccessPanel] Score for level {}: {}, stars awarded: {}",
                                       theLevel_->levelNumber, score, static_cast<int>(std::floor(target * 3))));
  if (Text* label = highScore.get()) {
    label->text = ScreenText::dynamic("menu_level_high_score", ScreenText::groupedNumber(best));
    label->gameObject()->setActive(true);
  }
}

// Skips stars that are playing or have already moved from the front, so repeated calls with a
// growing p pop each star once. At p = 0.7 the third star is short of its threshold, the second
// starts if it is still at the front, and otherwise the first is tried.
void GameSuccessPanel::starCheck(float p) {
  if (!levelStarsParent.get() || !levelStarsParent->activeInHierarchy()) return;
  for (const StarStep& step : kStarSteps) {
    // A panel built with fewer than three stars is tolerated.
    if (step.index >= stars.size()) continue;
    SimpleAnimator* star = stars[step.index].get();
    if (!star || p < step.threshold || star->animationIsPlaying() || !star->isAtFront()) continue;
    star->playForward();
    SoundController::playSoundEvent(step.sound);
    return;
  }
}

void GameSuccessPanel::panelWillReShow() {
  tryShowEarnCoinsOffer();
}

// A banner without an offer component is hidden, as nothing could decide whether to show it.
void GameSuccessPanel::tryShowEarnCoinsOffer() {
  GameObject* banner = coinOfferBanner.get();
  if (banner == nullptr) return;
  if (EarnCoinsAdOffer* offer = banner->getComponent<EarnCoinsAdOffer>()) {
    offer->tryShowOffer();
  } else {
    banner->setActive(false);
  }
}

// The fireworks id is empty after a win that was not perfect. Both ids are reset so that a later
// showing starts without old ones.
void GameSuccessPanel::panelDidMoveOut() {
  CelebrationEvents::stopLoopingParticles(confettiParticleID_, confettiParticles.get());
  CelebrationEvents::stopLoopingParticles(fireworksParticleID_, fireworksParticles.get());
  confettiParticleID_.reset();
  fireworksParticleID_.reset();
}

void GameSuccessPanel::mapButtonWasPressed() {
  clearCloseHandler();
  const LevelMeta* current = director() ? director()->currentLevel() : nullptr;
  // The copy outlives the director's cleanup and is shared with the permission callback, which may
  // run after the director has let its level go.
  const std::shared_ptr<const LevelMeta> level = current ? std::make_shared<const LevelMeta>(*current) : nullptr;
  MapAndEvents& events = MapAndEvents::current();
  // A daily challenge hands out its loot before leaving, and the way out continues from that
  // callback. The kinds are tested in this order, so a daily challenge numbered 1 does not reach
  // the notification prompt.
  if (level && events.isDailyChallengeLevel(level->mapId)) {
    events.unloadActiveEvent();
    const Ref<GameSuccessPanel> self(this);
    PostLevelPrompts::current().awardDailyChallengeLoot([self] {
      if (GameSuccessPanel* panel = self.get()) panel->returnAfterAdvert("EventsListPanel", "");
    });
  } else if (level && events.isDailySeededLevel(*level)) {
    events.unloadActiveEvent();
    returnAfterAdvert("ProgressPanel", "leaderboards");
  } else if (level && level->levelNumber == 1 &&
             EnvironmentController::instance().boolForKey("show notification prompt after level 1", false)) {
    const Ref<GameSuccessPanel> self(this);
    PostLevelPrompts::current().tryShowPermissionPanel([self, level] {
      if (GameSuccessPanel* panel = self.get()) panel->returnToMapProcess(level);
    });
  } else {
    returnToMapProcess(level);
  }
  // Reached by every branch, so the celebration fades over 0.75 seconds even while a prompt is
  // still open.
  if (SoundController* sound = SoundController::instance()) {
    sound->fadeOutAllPlayingEvents("EVENT_LevelComplete_Celebration", 0.75f);
  }
}

// At most one of the rate panel, the sign-in panel and the advert is shown, in that order. The
// first two return early, so this method requests no advert after them.
void GameSuccessPanel::returnToMapProcess(const std::shared_ptr<const LevelMeta>& level) {
  if (PlaytimeOverseer* overseer = director()) overseer->cleanUpAfterLevelClose();
  clearCloseHandler();
  PostLevelPrompts& prompts = PostLevelPrompts::current();
  const int number = level ? level->levelNumber : 0;
  if (prompts.canShowRatePanelAfterLevelWin(number)) {
    prompts.showRateMe();
    return;
  }
  if (prompts.shouldShowSignIntoGooglePanel()) {
    prompts.showSignIntoGooglePanel();
    return;
  }
  // The callback captures nothing from the panel, so it can finish the journey even if the panel
  // has gone. Where to go is decided when the advert ends, not when it is requested.
  prompts.showInterstitial(kPostLevelPlacement, [] {
    if (ScreenNeighbours::current().isPlayingFromHeroesJourney()) {
      ScreenNeighbours::current().showHeroesJourney();
    } else {
      MenuController::clearToMain();
    }
  });
}

// The names are captured by value because the caller's strings may be gone when the advert ends.
// An empty context selects the call without one, so the panel opened gets no empty string.
void GameSuccessPanel::returnAfterAdvert(const std::string& panelName, const std::string& context) {
  if (PlaytimeOverseer* overseer = director()) overseer->cleanUpAfterLevelClose();
  clearCloseHandler();
  PostLevelPrompts::current().showInterstitial(kPostLevelPlacement, [panelName, context] {
    // The level's own screens leave the stack first, or closing the panel would uncover them.
    MenuController::clearToMain();
    if (context.empty()) {
      MenuController::showUI(panelName);
    } else {
      MenuController::showUI(panelName, context);
    }
  });
}

// Sends -1 as the level number for a daily challenge and 0 when there is no level, which keeps
// both apart from ordinary numbered levels.
void GameSuccessPanel::shareButtonWasPressed() {
  const int score = director() ? director()->scoreThisLevel() : 0;
  const int number = isDailyChallengeMap() ? -1 : (theLevel_ ? theLevel_->levelNumber : 0);
  PostLevelPrompts::current().showHighScoreShare(score, number);
}

}  // namespace carom
