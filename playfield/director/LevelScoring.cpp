/*
 * Gathers a turn's damage, destroyed blocks, bounces and explosions, and banks the damage times a
 * multiplier in the level score. A turn opens with turnDidBegin and closes in
 * showEndOfTurnBonuses, which applies at most one bonus and transfers after a delay, or in
 * transferAndResetTurnScoresNow, which transfers at once. pendingTransfer_ holds the delayed
 * transfer, and closing the turn early has to cancel it. Once screenMessageShowing_ is set, the
 * bonus checks show no further message until turnDidBegin clears it.
 */
#include "playfield/director/LevelScoring.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/notifications/NotificationServer.h"
#include "playfield/blocks/BlockNumberParent.h"
#include "playfield/director/ScoringPresentation.h"
#include "playfield/director/ShakeParams.h"

namespace carom {
namespace {

constexpr float kBonusTransferDelay = 1.5f;
constexpr float kPlainTransferDelay = 0.5f;
constexpr float kScreenClearEffectDelay = 0.15f;
constexpr float kHappyLookSeconds = 0.35f;
constexpr float kBounceBonusGrowth = 3.0f;
constexpr const char* kFireworks = "UI_Fireworks";
constexpr const char* kGreatShotSound = "EVENT_Bonus_Great_Shot";
constexpr const char* kGreatShotKey = "screen_clear_great_shot_bonus";

// Sums and products are made in 64 bits and held to the int range here, so a huge score stops at
// the limit instead of overflowing: 2,000,000,000 + 500,000,000 gives 2,147,483,647.
int clampToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void post(std::string_view name, int value) { NotificationServer::instance().postNotification(name, std::any(value)); }

// Stands in when no presentation is set, so presentation_ is never null and the methods below use
// it unchecked.
ScoringPresentation& silentPresentation() {
  static ScoringPresentation silent;
  return silent;
}

}  // namespace

LevelScoring::LevelScoring(Component* host) : host_(host), presentation_(&silentPresentation()) {}

// The delayed actions capture this object, so they have to be stopped before it goes.
LevelScoring::~LevelScoring() {
  cancel(pendingTransfer_);
  cancel(pendingScreenClearEffect_);
}

void LevelScoring::setHost(Component* host) { host_ = Ref<Component>(host); }

void LevelScoring::setPresentation(ScoringPresentation* presentation) {
  presentation_ = presentation ? presentation : &silentPresentation();
}

bool LevelScoring::isTransferPending() const { return pendingTransfer_ && !pendingTransfer_->isDone(); }

// Drops the old level's delayed transfer without banking it. The given row count becomes the
// starting point for the differences that updateClearedSolidRowCount posts.
void LevelScoring::levelDidReset(int clearedSolidRowCount) {
  cancel(pendingTransfer_);
  cancel(pendingScreenClearEffect_);
  scoreThisLevel_ = 0;
  blocksDestroyedThisLevel_ = 0;
  lastRowClearCount_ = clearedSolidRowCount;
}

void LevelScoring::levelDidStart() {
  scoreThisLevel_ = 0;
  post("ScoreCountDidChange", 0);
  resetTurnScores();
}

void LevelScoring::resetScreenClear() { depthLevelForScreenClear = 5; }

void LevelScoring::turnDidBegin(int ballLaunchCount, int activeBlockCount) {
  // A throw that starts before the last turn's delayed transfer banks that turn first, so its
  // score is neither lost nor mixed into the new turn.
  if (isTransferPending()) transferAndResetTurnScoresNow();
  // resetTurnScores clears the counts but not the multiplier. With the counts at 0, this call
  // brings it back to 1 and posts it.
  updateScoreMultiplier();
  // The bounce and great shot bonuses compare against these counts from the start of the turn, not
  // against what is left at its end.
  ballCountAtTurnStart_ = ballLaunchCount;
  blockCountAtTurnStart_ = activeBlockCount;
  screenMessageShowing_ = false;
}

void LevelScoring::addTurnScore(int damage) {
  scoreThisTurn_ = clampToInt(static_cast<std::int64_t>(scoreThisTurn_) + damage);
}

// The block is counted before the multiplier is worked out, so the second block of a turn already
// pops the raised value. A null block still counts but shows no popup.
void LevelScoring::solidBlockWasDestroyed(const Transform* block) {
  blocksDestroyedThisTurn_ += 1;
  updateScoreMultiplier();
  if (blocksDestroyedThisTurn_ >= 2 && block != nullptr)
    BlockNumberParent::popSmallBonus("bonus_score", "bonus_score_amount", scoreMultiplierThisTurn_, *block);
  blocksDestroyedThisLevel_ += 1;
}

void LevelScoring::incrementBallBounceCount(int amount) {
  ballBounceCountThisTurn_ = clampToInt(static_cast<std::int64_t>(ballBounceCountThisTurn_) + amount);
}

void LevelScoring::incrementChainExplosions() { chainExplosionsThisTurn_ += 1; }

// Posts the difference and not the count: going from 3 to 5 posts 2, and an unchanged count posts
// nothing.
void LevelScoring::updateClearedSolidRowCount(int clearedSolidRowCount) {
  if (clearedSolidRowCount == lastRowClearCount_) return;
  post("ClearedSolidRowCountChanged", clearedSolidRowCount - lastRowClearCount_);
  lastRowClearCount_ = clearedSolidRowCount;
}

// The multiplier is the destroyed blocks plus the bonuses, and at least 1, so a turn that destroys
// nothing still banks its damage. 4 blocks with a bonus of 3 give 7.
void LevelScoring::updateScoreMultiplier() {
  const int sum = clampToInt(static_cast<std::int64_t>(blocksDestroyedThisTurn_) + scoreBonusMultiplierThisTurn_);
  scoreMultiplierThisTurn_ = sum < 2 ? 1 : sum;
  post("ScoreBonusDidChange", scoreMultiplierThisTurn_);
}

void LevelScoring::awardScore(int amount) {
  scoreThisLevel_ = clampToInt(static_cast<std::int64_t>(scoreThisLevel_) + amount);
  post("ScoreCountDidChange", scoreThisLevel_);
}

// A turn score of 120 at multiplier 7 banks 840. It must run before resetTurnScores, which clears
// the turn score; a transfer after that adds 0.
void LevelScoring::transferTurnScore() {
  const int score = turnScoreTimes(scoreMultiplierThisTurn_);
  post("ScoreThisTurnDidChange", score);
  awardScore(score);
}

void LevelScoring::resetTurnScores() {
  chainExplosionsThisTurn_ = 0;
  ballBounceCountThisTurn_ = 0;
  scoreBonusMultiplierThisTurn_ = 0;
  damageMultiplierThisTurn_ = 0;
  scoreThisTurn_ = 0;
  blocksDestroyedThisTurn_ = 0;
  // Takes back the growth that checkForBonuses added during the turn.
  effectiveBounceCountBonus_ = bounceCountBonusFactor;
  post("DamageBonusDidChange", 0);
}

void LevelScoring::addBonusMultiplier(int amount) {
  scoreBonusMultiplierThisTurn_ = clampToInt(static_cast<std::int64_t>(scoreBonusMultiplierThisTurn_) + amount);
  updateScoreMultiplier();
}

void LevelScoring::addDamageMultiplier(int amount) {
  damageMultiplierThisTurn_ = clampToInt(static_cast<std::int64_t>(damageMultiplierThisTurn_) + amount);
  post("DamageBonusDidChange", damageMultiplierThisTurn_);
}

// The delayed transfer goes first: left running, it would later bank and clear the next turn
// halfway through.
void LevelScoring::transferAndResetTurnScoresNow() {
  cancel(pendingTransfer_);
  transferTurnScore();
  resetTurnScores();
}

// Settles a transfer that is still waiting, since there is one handle for it. A bonus raises the
// multiplier right away, and the transfer reads it when it fires, later if a bonus was applied so
// that its message has time on screen.
void LevelScoring::showEndOfTurnBonuses(bool solidBlockInLastRow, bool isTutorialLevel) {
  if (isTransferPending()) transferAndResetTurnScoresNow();
  const bool applied = checkForBonuses(true, solidBlockInLastRow, isTutorialLevel);
  runAfterDelay(
      applied ? kBonusTransferDelay : kPlainTransferDelay,
      [this] {
        pendingTransfer_.reset();
        transferTurnScore();
        resetTurnScores();
      },
      &pendingTransfer_);
}

// Applies the first bonus that fits, in the order written, and skips the rest. The first four
// raise the multiplier; the combo needs a multiplier that is already high and only shows the
// total. A solid block in the last row hides the message but not the increase. Returns false when
// nothing fits or a message is already showing.
bool LevelScoring::checkForBonuses(bool isDisplayingBonusMessage, bool solidBlockInLastRow, bool isTutorialLevel) {
  if (screenMessageShowing_) return false;
  const bool messagesMayShow = isDisplayingBonusMessage && !solidBlockInLastRow;
  const auto apply = [this](int increment, const char* key, const char* sound, bool show) {
    addBonusMultiplier(increment);
    if (show) displayBonusMessage(key, key, sound);
    return true;
  };
  if (greatShotBonus())
    return apply(greatShotBonusMultiplier, kGreatShotKey, kGreatShotSound,
                 messagesMayShow && !isTutorialLevel);
  if (lastBallBonus())
    return apply(lastBallBonusMultiplier, "screen_clear_last_ball_bonus", "EVENT_Bonus_Last_Ball", messagesMayShow);
  if (bounceCountBonus()) {
    // Raises the bar for another bounce bonus in the same turn. With a factor of 5, say, and 10
    // balls it takes more than 50 bounces at first, then more than 80.
    effectiveBounceCountBonus_ += kBounceBonusGrowth;
    return apply(bounceCountBonusMultiplier, "screen_clear_bounce_count_bonus", "EVENT_Bonus_Bounce_Count",
                 messagesMayShow);
  }
  if (chainBoomBonus())
    return apply(chainBoomBonusMultiplier, "screen_clear_chain_boom_bonus", "EVENT_Bonus_Chain_Boom", messagesMayShow);
  if (!comboBonus()) return false;
  if (messagesMayShow) {
    screenMessageShowing_ = true;
    presentation_->setClearMessageColorWithKey("score_aggregation");
    const int total = turnScoreTimes(scoreMultiplierThisTurn_);
    presentation_->showClearMessage(total > 0 ? "+" + std::to_string(total) + "\n" : std::string(), std::string());
    presentation_->playSoundEvent(kGreatShotSound);
  }
  return true;
}

// Adds the destroyed blocks to the multiplier a second time: 6 blocks alone give 6, and with this
// bonus 12. The board must be deeper than depthLevelForScreenClear, so at least 6 rows after
// resetScreenClear. When another message is showing the increase still counts, and only the effect
// is left out.
bool LevelScoring::checkScreenClearBonus(int presentedRowCount) {
  if (blocksDestroyedThisTurn_ < minBlocksForScreenClearMsg || presentedRowCount < depthLevelForScreenClear + 1)
    return false;
  addBonusMultiplier(blocksDestroyedThisTurn_);
  if (!screenMessageShowing_) {
    screenMessageShowing_ = true;
    runAfterDelay(
        kScreenClearEffectDelay,
        [this] {
          pendingScreenClearEffect_.reset();
          doScreenClearEffect();
        },
        &pendingScreenClearEffect_);
  }
  return true;
}

// The comparison is strict: with a factor of 0.5, say, and 20 blocks at the start, 10 destroyed
// are not enough and 11 are. The level must also have reached greatShotMinBlocks destroyed blocks.
bool LevelScoring::greatShotBonus() const {
  return blocksDestroyedThisLevel_ >= greatShotMinBlocks &&
         greatShotBonusFactor * static_cast<float>(blockCountAtTurnStart_) <
             static_cast<float>(blocksDestroyedThisTurn_);
}

bool LevelScoring::lastBallBonus() const { return lastBallBounceCount_ >= lastBallBonusMinBounce; }

bool LevelScoring::bounceCountBonus() const {
  return effectiveBounceCountBonus_ * static_cast<float>(ballCountAtTurnStart_) <
         static_cast<float>(ballBounceCountThisTurn_);
}

bool LevelScoring::chainBoomBonus() const { return chainExplosionsThisTurn_ >= 2; }

bool LevelScoring::comboBonus() const { return scoreMultiplierThisTurn_ > comboBonusMinMultiplier; }

void LevelScoring::testLastShotBonus() {
  addBonusMultiplier(lastBallBonusMultiplier);
  screenMessageShowing_ = true;
  presentation_->playSoundEvent("EVENT_Bonus_Last_Ball");
  const std::string key = "screen_clear_last_ball_bonus";
  doBonusEffect("\n" + presentation_->stringForKey(key), key,
                "\n" + presentation_->stringForKey("bonus_score") + "+" + std::to_string(scoreThisTurn_), false);
}

void LevelScoring::displayBonusMessage(const std::string& bonusMessageKey, const std::string& colorKey,
                                       const std::string& soundEvent) {
  screenMessageShowing_ = true;
  presentation_->playSoundEvent(soundEvent);
  // Read after checkForBonuses has raised the multiplier, so the total shown includes the bonus.
  const int total = turnScoreTimes(scoreMultiplierThisTurn_);
  doBonusEffect("\n" + presentation_->stringForKey(bonusMessageKey), colorKey,
                total > 0 ? "\n+" + std::to_string(total) : std::string(), false);
}

void LevelScoring::doBonusEffect(const std::string& content, const std::string& colorKey, const std::string& score,
                                 bool isVictory) {
  shake();
  presentation_->playParticleEventAtEffectSource(kFireworks);
  presentation_->setClearMessageColorWithKey(colorKey);
  presentation_->showClearMessage(content, score);
  if (!isVictory) presentation_->characterLooksHappy(kHappyLookSeconds);
}

void LevelScoring::doScreenClearEffect() {
  presentation_->playParticleEventAtDirector(kFireworks);
  shake();
  const int total = turnScoreTimes(blocksDestroyedThisTurn_);
  presentation_->showRandomClearMessage("\n" + presentation_->stringForKey("bonus_score"),
                                        total > 0 ? "+" + std::to_string(total) : std::string());
  // Tested from the largest down, so a single sound plays: 16 blocks or more take the first, 8 to
  // 15 the second.
  if (blocksDestroyedThisTurn_ > 15)
    presentation_->playSoundEvent("EVENT_Bonus_Screen_Clear_x16");
  else if (blocksDestroyedThisTurn_ > 7)
    presentation_->playSoundEvent("EVENT_Bonus_Screen_Clear_x8");
  else if (blocksDestroyedThisTurn_ >= minBlocksForScreenClearMsg)
    presentation_->playSoundEvent("EVENT_Bonus_Screen_Clear_x2");
  presentation_->characterLooksHappy(kHappyLookSeconds);
}

void LevelScoring::showLevelEndMessage(const std::string& messageKey, bool isVictory) {
  screenMessageShowing_ = true;
  doBonusEffect(presentation_->stringForKey(messageKey), kGreatShotKey, std::string(), isVictory);
  presentation_->playSoundEvent(kGreatShotSound);
}

// Without an active host the action runs before this returns and the handle is not set, so a
// caller must be ready for its action to have happened already. Otherwise the handle is stored,
// for cancel to stop the wait.
void LevelScoring::runAfterDelay(float delay, AnimationHelper::Action action, AnimationHelper::Handle* handle) {
  Component* host = host_.get();
  if (host == nullptr || !host->isActiveAndEnabled()) {
    action();
    return;
  }
  *handle = AnimationHelper::playAfterDelay(host, delay, std::move(action));
}

// With the host gone there is nothing to stop, but the handle is emptied all the same, so
// isTransferPending turns false.
void LevelScoring::cancel(AnimationHelper::Handle& pending) {
  if (!pending) return;
  if (Component* host = host_.get()) host->stopRoutine(*pending);
  pending.reset();
}

int LevelScoring::turnScoreTimes(int factor) const {
  return clampToInt(static_cast<std::int64_t>(scoreThisTurn_) * factor);
}

void LevelScoring::shake() const {
  NotificationServer::instance().postNotification("ShakeShake", std::any(ShakeParams{0.75f, 1.0f}));
}

}  // namespace carom
