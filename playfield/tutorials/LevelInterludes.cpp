/*
 * Fills the gap between a deployment and the next throw. Start boosts go first and, once their
 * treasures are down, hand over to the lesson check; a queued lesson comes before a queued powerup
 * introduction, and with neither the throw is readied. A path that starts an interlude has to end
 * in readyForNextThrow, or the level stands still. Callbacks that run later hold a Ref to the
 * director and look it up again before using it.
 */
#include "playfield/tutorials/LevelInterludes.h"

#include <string>

#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/core/Transform.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/board/SceneBlock.h"
#include "playfield/character/CharacterAnimator.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "playfield/powerups/BuyPowerupPanel.h"
#include "playfield/powerups/PowerupController.h"
#include "playfield/tutorials/LevelTutorials.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

LevelTutorials& tutorials() { return LevelTutorials::current(); }

std::string boostListText(const std::vector<BoostType>& boosts) {
  std::string text;
  for (const BoostType boost : boosts) {
    if (!text.empty()) text += ", ";
    text += boostTypeName(boost);
  }
  return text;
}

// The director may be gone by the time an overlay or a wait ends.
std::function<void()> readyForNextThrowOf(PlaytimeOverseer& director) {
  const Ref<PlaytimeOverseer> self(&director);
  return [self] {
    if (PlaytimeOverseer* level = self.get()) level->turns().readyForNextThrow();
  };
}

}  // namespace

void LevelInterludes::addStartBoost(BoostType theBoostType) {
  if (theBoostType != BoostType::none) startingBoosts_.push_back(theBoostType);
}

// Spreads the boosts over the scene points: three use far left, middle and far right, two use left
// and right, one uses the middle. The caller indexes the result by boost, so it must hold at least
// as many entries as there are boosts.
std::vector<Transform*> LevelInterludes::dropTargets(std::size_t count) const {
  switch (count) {
    case 3:
      return {farLeftDrop.get(), middleDrop.get(), farRightDrop.get()};
    case 2:
      return {leftDrop.get(), rightDrop.get()};
    default:
      return {middleDrop.get()};
  }
}

bool LevelInterludes::checkForBoosterActivations() {
  if (startingBoosts_.empty()) return false;
  // Four boosts would get the single default target and be indexed past its end. The list is
  // cleared so the same set is not tried again, and false lets the caller carry on without an
  // interlude.
  if (startingBoosts_.size() > kMaxStartingBoosts) {
    KDebug::LogError("[PlaytimeOverseer] Received a weird number of starting boosts = " +
                     std::to_string(startingBoosts_.size()) + ". Starting boosts list: " + boostListText(startingBoosts_));
    startingBoosts_.clear();
    return false;
  }
  const std::vector<Transform*> targets = dropTargets(startingBoosts_.size());
  if (PowerupController* powerups = PowerupController::instance()) {
    // The index picks the target and is passed along: two boosts go out as left with 0 and right
    // with 1.
    for (std::size_t i = 0; i < startingBoosts_.size(); ++i)
      powerups->activateBoost(startingBoosts_[i], targets[i], static_cast<int>(i));
  } else {
    KDebug::LogError("[PlaytimeOverseer] No powerup controller; the start boosts drop nothing");
  }
  PlayfieldSound::current().playSoundEvent("UI_Boost_Start_Pop");
  if (CharacterAnimator* character = director_.characterAnimator()) character->showHappy(kHappySeconds);
  // Emptied before the waits begin, so the next check finds nothing and the boosts drop once.
  startingBoosts_.clear();
  const Ref<PlaytimeOverseer> self(&director_);
  // Two waits in a row: a fixed two seconds, then until no treasure is falling. Boost treasures
  // drop after a delay, so asking at once could find none in the air and end the interlude too
  // early.
  AnimationHelper::playAfterDelay(&director_, kBoostSettleSeconds, [self] {
    PlaytimeOverseer* level = self.get();
    if (level == nullptr) return;
    AnimationHelper::playWhenFalse(
        level, [self] { return self && self->turns().treasureIsFalling(); },
        [self] {
          if (PlaytimeOverseer* waited = self.get()) waited->interludes().boosterActivationComplete();
        });
  });
  return true;
}

void LevelInterludes::boosterActivationComplete() {
  // A lesson or introduction readies the throw when it ends; readying it here as well would do so
  // twice.
  if (!checkForPreThrowTutorials()) director_.turns().readyForNextThrow();
}

bool LevelInterludes::checkForPreThrowTutorials() {
  // Queued lessons and callouts stay in place during a pause and are looked at on a later call.
  if (director_.IsGameplayPaused()) return false;
  populatePreThrowAnimatedTutorials();
  if (!animatedTutorials_.empty()) {
    // Copied out first, because pop_front destroys the element a reference would point to.
    const AnimatedTutorialEvent tutorial = animatedTutorials_.front();
    animatedTutorials_.pop_front();
    tutorials().showHighlight(tutorial, readyForNextThrowOf(director_));
    return true;
  }
  if (callouts_.empty()) return false;
  const int callout = callouts_.front();
  callouts_.pop_front();
  // Queueing does not look for duplicates, so a type queued twice before it is shown sits here
  // twice; the second is dropped once the first has unlocked it.
  if (tutorials().calloutUnlocked(callout)) return false;
  showCallout(callout);
  return true;
}

void LevelInterludes::showCallout(int calloutType) {
  const std::string powerupId = PowerupController::powerupIDForCallout(calloutType);
  PowerupController* powerups = PowerupController::instance();
  const PowerupMeta* powerup = powerups ? powerups->getPowerup(powerupId) : nullptr;
  const Ref<PlaytimeOverseer> self(&director_);
  // Handed to the free item panel as its completion. The introduction is marked as seen before the
  // director is checked, so it counts even if the level has gone; only the button mask and the
  // throw need the level.
  auto introduced = [self, powerupId, calloutType] {
    if (PowerupController* controller = PowerupController::instance()) controller->powerupCalloutSeen(powerupId);
    tutorials().unlockCallout(calloutType);
    PlaytimeOverseer* level = self.get();
    if (level == nullptr) return;
    level->interludes().showMaskForPowerupButton(calloutType);
    level->turns().readyForNextThrow();
  };
  if (powerup == nullptr) {
    // Nothing to hand out; the throw must not wait for a panel that never opens.
    KDebug::LogError("[PlaytimeOverseer] No powerup for the callout " + std::to_string(calloutType));
    director_.turns().readyForNextThrow();
    return;
  }
  BuyPowerupPanel::showFreeItemPanel(powerupId, "tutorial", powerup->initialCount, std::move(introduced));
}

void LevelInterludes::populatePreThrowAnimatedTutorials() {
  // Keeps at most one lesson waiting: nothing is searched while one is queued, and the loop below
  // stops at its first match.
  if (!animatedTutorials_.empty() || !tutorials().hasTutorials()) return;
  const ProceduralLevelFactory* board = director_.levelBuilder();
  if (board == nullptr) return;
  for (PooledBlock* pooled : board->allActiveBlocks()) {
    const auto* scene = dynamic_cast<const SceneBlock*>(pooled);
    BlockController* block = scene ? scene->controller() : nullptr;
    if (block == nullptr) continue;
    std::optional<AnimatedTutorialEvent> found = tutorials().findTutorial(*block, AnimatedTutorialTrigger::onscreen);
    // An onscreen lesson wins over a survive lesson for the same block. The survive lesson is
    // asked for only after the block has seen a launch, so a count of 0 skips it and 1 allows it.
    if (!found && block->ballLaunchesObserved > 0)
      found = tutorials().findTutorial(*block, AnimatedTutorialTrigger::survive);
    if (found) {
      animatedTutorials_.push_back(std::move(*found));
      return;
    }
  }
}

void LevelInterludes::checkForDamageTutorials(BlockController* block) {
  checkForBlockTutorial(block, AnimatedTutorialTrigger::damaged);
}

void LevelInterludes::checkForDestroyTutorials(BlockController* block) {
  checkForBlockTutorial(block, AnimatedTutorialTrigger::destroy);
}

void LevelInterludes::checkForBlockTutorial(BlockController* block, AnimatedTutorialTrigger trigger) {
  if (block == nullptr || director_.levelIsComplete || !animatedTutorials_.empty() || !tutorials().hasTutorials())
    return;
  const std::optional<AnimatedTutorialEvent> found = tutorials().findTutorial(*block, trigger);
  if (!found) return;
  // Pausing has to come before showHighlight, which may run the completion at once when no overlay
  // opens; the other order would resume first and then leave the game paused.
  director_.pauseGamePlay(true);
  // The lesson stopped the throw, so its end lets the throw go on.
  const Ref<PlaytimeOverseer> self(&director_);
  tutorials().showHighlight(*found, [self] {
    PlaytimeOverseer* level = self.get();
    if (level == nullptr) return;
    if (level->IsGameplayPaused()) level->pauseGamePlay(false);
    level->turns().readyForNextThrow();
  });
}

void LevelInterludes::queueCallout(int calloutType) {
  if (!tutorials().calloutUnlocked(calloutType)) callouts_.push_back(calloutType);
}

void LevelInterludes::showMaskForPowerupButton(int calloutType) {
  const std::string powerupId = PowerupController::powerupIDForCallout(calloutType);
  if (powerupId.empty()) return;
  // The powerup id completes the text key: "bomb" gives "tutorialv3_press_bomb".
  const std::string pressKey = "tutorialv3_press_" + powerupId;
  tutorials().highlightPowerupButton(powerupId, LocalizedTextLookup::stringForKey(pressKey));
  PlayfieldSound::current().playSoundEvent("UI_PlayfieldHighlightShow");
}

void LevelInterludes::levelWillStart(const LevelMeta* level) {
  // Only lessons are cleared. Start boosts are queued by the screens that start the level, so
  // clearing them here would lose them.
  animatedTutorials_.clear();
  tutorials().prepareTutorials(level);
}

}  // namespace carom
