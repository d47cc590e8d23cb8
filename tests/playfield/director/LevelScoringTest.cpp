/*
 * Drives the scoring of a level through throws and checks the multiplier, the banked score and
 * what the player is shown. The fixture ties the scoring to recorders: a screen that keeps each
 * call as text, a list of posted numbers and a list of shakes. A turn starts, gathers damage,
 * destroyed blocks and bounces, is checked for a bonus, and is then banked as its score times the
 * multiplier before the turn's counts are reset. Delayed steps run only while a test steps the
 * game, at sixty frames a second, so waits are checked by counting frames.
 */
#include <gtest/gtest.h>

#include <any>
#include <cctype>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "playfield/director/LevelScoring.h"
#include "playfield/director/ScoringPresentation.h"
#include "playfield/director/ShakeParams.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// An empty component is enough as the host of the scoring; its game object also serves as the
// observer for the notifications the fixture records.
class DelayHost : public Component {};

// Records what reaches the screen, in order, with localised texts in upper case.
class RecordingPresentation : public ScoringPresentation {
 public:
  // Upper case makes a lookup visible: a key that reaches a message unchanged stays in lower case
  // and fails the comparison.
  std::string stringForKey(std::string_view key) const override {
    std::string text(key);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  }
  void playSoundEvent(std::string_view key) override { sounds.emplace_back(key); }
  void playParticleEventAtEffectSource(std::string_view key) override {
    particles.push_back("source " + std::string(key));
  }
  void playParticleEventAtDirector(std::string_view key) override {
    particles.push_back("director " + std::string(key));
  }
  void setClearMessageColorWithKey(std::string_view key) override { colors.emplace_back(key); }
  // Text and score are joined by a bar so that one string checks both. A message without a score
  // ends in the bar.
  void showClearMessage(const std::string& message, const std::string& score) override {
    messages.push_back(message + "|" + score);
  }
  // This call passes no main text, so the word random marks its place, followed by the extra line
  // and the score.
  void showRandomClearMessage(const std::string& extra, const std::string& score) override {
    messages.push_back("random" + extra + "|" + score);
  }
  void characterLooksHappy(float seconds) override { happy.push_back(seconds); }

  std::vector<std::string> sounds, particles, colors, messages;
  std::vector<float> happy;
};

class LevelScoringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = GameObject::create("director")->addComponent<DelayHost>();
    scoring.setHost(host);
    scoring.setPresentation(&screen);
    for (const char* name : {"ScoreBonusDidChange", "ScoreCountDidChange", "ScoreThisTurnDidChange",
                             "DamageBonusDidChange", "ClearedSolidRowCountChanged"}) {
      // The name is captured by value; it points to a string literal, so it stays valid after the
      // loop. A payload that holds no int is recorded as a question mark, which makes the
      // comparison fail visibly.
      NotificationServer::instance().addObserver(host->gameObject(), name, [this, name](const std::any& payload) {
        const int* value = NotificationServer::payloadAs<int>(payload, "test");
        posts.push_back(std::string(name) + ":" + (value ? std::to_string(*value) : "?"));
      });
    }
    NotificationServer::instance().addObserver(host->gameObject(), "ShakeShake", [this](const std::any& payload) {
      // Packs both values into one number: strength 0.75 and one second become 75 + 1 = 76.
      if (const ShakeParams* shake = NotificationServer::payloadAs<ShakeParams>(payload, "test"))
        shakes.push_back(shake->strength * 100 + shake->duration);
    });
    // The observers are already listening here, so the list is cleared afterwards to start each
    // test without posts from the preparation.
    scoring.levelDidReset(0);
    scoring.levelDidStart();
    posts.clear();
  }
  void TearDown() override { scoring.setPresentation(nullptr); }

  // One throw: `blocks` on screen at its start, `destroyed` of them destroyed, `damage` dealt.
  void playTurn(int balls, int blocks, int destroyed, int damage = 0) {
    // Comes before the damage, because starting a throw banks a turn whose transfer is still
    // waiting. Damage added earlier would belong to the old turn.
    scoring.turnDidBegin(balls, blocks);
    scoring.addTurnScore(damage);
    for (int i = 0; i < destroyed; ++i) scoring.solidBlockWasDestroyed(nullptr);
  }
  bool posted(const std::string& note) const {
    for (const std::string& seen : posts)
      if (seen == note) return true;
    return false;
  }

  // Declared first, so the game is built before the members that use it and destroyed after them.
  TestGame game;
  DelayHost* host = nullptr;
  RecordingPresentation screen;
  LevelScoring scoring;
  std::vector<std::string> posts;
  std::vector<float> shakes;
};

TEST_F(LevelScoringTest, MultiplierCountsDestroyedBlocksAndIncrementsButIsNeverBelowOne) {
  struct Case {
    int destroyed;
    std::vector<int> increments;
    int multiplier;
  };
  // The multiplier is the destroyed blocks plus all increments, with 1 as the floor: 1 block with
  // increments 4 and 2 gives 7, no block with increment 1 gives 1, and no block at all still gives
  // 1.
  const Case cases[] = {{0, {}, 1}, {1, {}, 1}, {2, {}, 2}, {2, {2}, 4}, {1, {4, 2}, 7}, {0, {1}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destroyed);
    scoring.resetTurnScores();
    playTurn(1, 10, c.destroyed);
    for (int increment : c.increments) scoring.addBonusMultiplier(increment);
    EXPECT_EQ(scoring.scoreMultiplierThisTurn(), c.multiplier);
    // The last post must be the bonus even for a throw that destroys nothing, so the display is
    // brought up to date at the start of each turn too.
    EXPECT_EQ(posts.back(), "ScoreBonusDidChange:" + std::to_string(c.multiplier));
  }
}

TEST_F(LevelScoringTest, TurnScoreIsBankedTimesTheMultiplierAndDamageTreasuresAddUp) {
  scoring.turnDidBegin(3, 10);
  scoring.addDamageMultiplier(2);
  scoring.addDamageMultiplier(2);
  EXPECT_EQ(scoring.damageMultiplierThisTurn(), 4);
  // The caller applies the damage multiplier before adding the score: 10 times 4 adds 40. The
  // score multiplier is 2 destroyed blocks plus 2, so 40 times 4 banks 160.
  scoring.addTurnScore(10 * scoring.damageMultiplierThisTurn());
  scoring.solidBlockWasDestroyed(nullptr);
  scoring.solidBlockWasDestroyed(nullptr);
  scoring.addBonusMultiplier(2);
  posts.clear();
  scoring.transferTurnScore();
  scoring.resetTurnScores();
  // The order matters: the turn score is first shown multiplied, then the level score takes it
  // over, and only then does the damage bonus fall back to 0.
  EXPECT_EQ(posts, (std::vector<std::string>{"ScoreThisTurnDidChange:160", "ScoreCountDidChange:160",
                                             "DamageBonusDidChange:0"}));
  EXPECT_EQ(scoring.scoreThisLevel(), 160);
  EXPECT_EQ(scoring.scoreThisTurn() + scoring.blocksDestroyedThisTurn() + scoring.damageMultiplierThisTurn(), 0);
  // Resetting the turn leaves the count of the level alone, unlike the three turn values above.
  EXPECT_EQ(scoring.blocksDestroyedThisLevel(), 2);
}

TEST_F(LevelScoringTest, ExactlyOneEndOfTurnBonusAppliesInOrder) {
  struct Case {
    const char* name;
    int levelLostBefore;  // solid blocks destroyed in earlier turns
    int balls, blocksAtStart, destroyed, bounces, lastBallBounces, chainExplosions, damage;
    bool applies;
    int multiplier;
    std::string message;
    std::string sound;
  };
  // The expected multiplier is the destroyed blocks plus what the bonus adds: 9 + 7 for the great
  // shot, 1 + 5 for the last ball, 0 + 6 for the bounce count and 1 + 2 for the chain boom. Four
  // destroyed blocks alone are a combo that adds nothing. The score line is damage times
  // multiplier, so 10 becomes +160 and 5 becomes +30; without damage it is left out.
  const Case cases[] = {
      // Also meets the last-ball, bounce-count and chain-boom tests: only the first applies.
      {"great shot", 0, 4, 10, 9, 100, 30, 2, 10, true, 16, "\nSCREEN_CLEAR_GREAT_SHOT_BONUS|\n+160",
       "EVENT_Bonus_Great_Shot"},
      {"first turn of four", 0, 4, 4, 4, 0, 0, 0, 30, true, 4, "+120\n|", "EVENT_Bonus_Great_Shot"},
      {"last ball", 0, 4, 20, 1, 0, 23, 0, 0, true, 6, "\nSCREEN_CLEAR_LAST_BALL_BONUS|", "EVENT_Bonus_Last_Ball"},
      {"bounce count", 0, 4, 20, 0, 25, 0, 0, 5, true, 6, "\nSCREEN_CLEAR_BOUNCE_COUNT_BONUS|\n+30",
       "EVENT_Bonus_Bounce_Count"},
      {"bounce count not beaten", 0, 4, 20, 0, 24, 0, 0, 0, false, 1, "", ""},
      {"chain boom", 0, 1, 20, 1, 0, 0, 2, 0, true, 3, "\nSCREEN_CLEAR_CHAIN_BOOM_BONUS|", "EVENT_Bonus_Chain_Boom"},
      {"combo without score", 10, 1, 20, 4, 0, 0, 0, 0, true, 4, "|", "EVENT_Bonus_Great_Shot"},
      {"nothing", 10, 1, 20, 3, 0, 0, 1, 50, false, 3, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scoring.levelDidReset(0);
    scoring.levelDidStart();
    // These blocks count for the level but not for the turn under test, since the reset that
    // follows clears only the turn's counts.
    for (int i = 0; i < c.levelLostBefore; ++i) scoring.solidBlockWasDestroyed(nullptr);
    scoring.resetTurnScores();
    // Assigning a fresh recorder empties its lists but keeps its address, so the pointer held by
    // the scoring stays valid.
    screen = RecordingPresentation();
    playTurn(c.balls, c.blocksAtStart, c.destroyed, c.damage);
    scoring.incrementBallBounceCount(c.bounces);
    scoring.setLastBallBounceCount(c.lastBallBounces);
    for (int i = 0; i < c.chainExplosions; ++i) scoring.incrementChainExplosions();

    // The three flags mean displaying, solid block in the last row and tutorial, in the order the
    // next test names them.
    EXPECT_EQ(scoring.checkForBonuses(true, false, false), c.applies);
    EXPECT_EQ(scoring.scoreMultiplierThisTurn(), c.multiplier);
    EXPECT_EQ(screen.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(screen.sounds, c.sound.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sound});
    EXPECT_EQ(scoring.screenMessageShowing(), c.applies);
    if (std::string_view(c.name) == "bounce count") {
      EXPECT_EQ(scoring.effectiveBounceCountBonus(), 9.0f);
    }
    EXPECT_FALSE(scoring.checkForBonuses(true, false, false));  // one big message a turn
  }
}

TEST_F(LevelScoringTest, BonusesStillRaiseTheMultiplierWhenTheirMessageMayNotShow) {
  struct Case {
    const char* name;
    bool displaying, solidBlockInLastRow, tutorial;
  };
  // Each case makes the same great shot, 9 of 10 blocks, and differs only in what holds the
  // message back. The check must still return true and raise the multiplier to 16.
  for (const Case& c : {Case{"block in last row", true, true, false}, Case{"tutorial great shot", true, false, true},
                        Case{"not displaying", false, false, false}}) {
    SCOPED_TRACE(c.name);
    scoring.levelDidReset(0);
    for (int i = 0; i < 5; ++i) scoring.solidBlockWasDestroyed(nullptr);
    scoring.resetTurnScores();
    screen = RecordingPresentation();
    playTurn(1, 10, 9, 10);
    EXPECT_TRUE(scoring.checkForBonuses(c.displaying, c.solidBlockInLastRow, c.tutorial));
    EXPECT_EQ(scoring.scoreMultiplierThisTurn(), 16);
    EXPECT_TRUE(screen.messages.empty());
    EXPECT_TRUE(shakes.empty());
  }
}

TEST_F(LevelScoringTest, BonusMessagesShowWithFireworksAShakeAndAHappyCharacter) {
  scoring.doBonusEffect("\nWIN", "victory", "", true);
  scoring.displayBonusMessage("screen_clear_chain_boom_bonus", "screen_clear_chain_boom_bonus",
                              "EVENT_Bonus_Chain_Boom");
  EXPECT_EQ(screen.particles, (std::vector<std::string>{"source UI_Fireworks", "source UI_Fireworks"}));
  EXPECT_EQ(shakes, (std::vector<float>{76.0f, 76.0f}));  // strength 0.75, one second
  EXPECT_EQ(screen.colors, (std::vector<std::string>{"victory", "screen_clear_chain_boom_bonus"}));
  EXPECT_EQ(screen.happy, (std::vector<float>{0.35f}));  // not for the victory
}

TEST_F(LevelScoringTest, LevelEndMessageIsLocalisedWithoutScoreAndEndsTheTurnsMessages) {
  struct Case {
    const char* key;
    bool isVictory;
    std::vector<float> happy;
  };
  for (const Case& c : {Case{"screen_clear_level_complete", true, {}},
                        Case{"screen_clear_tutorial_bonus", false, {0.35f}}}) {
    SCOPED_TRACE(c.key);
    screen = RecordingPresentation();
    // Four blocks and 30 damage would earn the combo message with +120. The level end message
    // replaces it, shows no score and uses up the one message of the turn.
    playTurn(1, 20, 4, 30);
    scoring.showLevelEndMessage(c.key, c.isVictory);
    std::string upper(c.key);
    for (char& letter : upper) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    EXPECT_EQ(screen.messages, std::vector<std::string>{upper + "|"});
    EXPECT_EQ(screen.colors, std::vector<std::string>{"screen_clear_great_shot_bonus"});
    EXPECT_EQ(screen.sounds, std::vector<std::string>{"EVENT_Bonus_Great_Shot"});
    EXPECT_EQ(screen.happy, c.happy);
    EXPECT_FALSE(scoring.checkForBonuses(true, false, false)) << "the combo of this turn shows no second message";
  }
}

TEST_F(LevelScoringTest, ScreenClearBonusNeedsFourBlocksAndDepthThenShowsAfterAShortDelay) {
  struct Case {
    int destroyed, presentedRows;
    bool applies;
    const char* sound;
  };
  // Three blocks fail however deep the level is, and eight blocks fail at five rows; four blocks
  // and six rows are the smallest values that pass. The sound follows the number of blocks.
  const Case cases[] = {{3, 10, false, ""},
                        {8, 5, false, ""},
                        {8, 6, true, "EVENT_Bonus_Screen_Clear_x8"},
                        {4, 6, true, "EVENT_Bonus_Screen_Clear_x2"},
                        {16, 9, true, "EVENT_Bonus_Screen_Clear_x16"}};
  for (const Case& c : cases) {
    // Labels a case with one number: 8 blocks at 6 rows reads 806.
    SCOPED_TRACE(c.destroyed * 100 + c.presentedRows);
    scoring.resetTurnScores();
    screen = RecordingPresentation();
    playTurn(1, 20, c.destroyed, 5);
    EXPECT_EQ(scoring.checkScreenClearBonus(c.presentedRows), c.applies);
    // A clear doubles the multiplier, so 8 blocks give 16.
    EXPECT_EQ(scoring.scoreMultiplierThisTurn(), c.applies ? 2 * c.destroyed : c.destroyed);
    EXPECT_TRUE(screen.messages.empty());
    game.step(12);  // 0.2 s
    if (!c.applies) {
      EXPECT_TRUE(screen.messages.empty());
      continue;
    }
    // The score shown is damage times blocks, 5 x 8 = +40, and not the full 80 of the doubled
    // multiplier. It equals what the doubling added.
    EXPECT_EQ(screen.messages, std::vector<std::string>{"random\nBONUS_SCORE|+" + std::to_string(5 * c.destroyed)});
    EXPECT_EQ(screen.sounds, std::vector<std::string>{c.sound});
    EXPECT_EQ(screen.particles, std::vector<std::string>{"director UI_Fireworks"});
    EXPECT_FALSE(scoring.checkForBonuses(true, false, false));  // the clear was this turn's message
  }
}

TEST_F(LevelScoringTest, EndOfTurnTransferWaitsLongerAfterABonusAndANewThrowBanksItFirst) {
  playTurn(1, 20, 0, 7);
  scoring.showEndOfTurnBonuses(false, false);  // no bonus: half a second
  // 27 frames are 0.45 s, just short of the wait; six more make 0.55 s and bank 7 x 1.
  game.step(27);
  EXPECT_EQ(scoring.scoreThisLevel(), 0);
  game.step(6);
  EXPECT_EQ(scoring.scoreThisLevel(), 7);
  EXPECT_FALSE(scoring.isTransferPending());

  playTurn(1, 20, 0, 10);
  scoring.setLastBallBounceCount(30);
  scoring.showEndOfTurnBonuses(false, false);  // last ball: a second and a half, times 5
  // 80 frames are 1.33 s and 95 are 1.58 s, on either side of the longer wait. The bonus makes 10
  // x 5 = 50, and 7 + 50 gives 57.
  game.step(80);
  EXPECT_EQ(scoring.scoreThisLevel(), 7);
  game.step(15);
  EXPECT_EQ(scoring.scoreThisLevel(), 57);

  playTurn(1, 20, 2, 4);
  // Set to zero so that this throw earns no last-ball bonus. It is worth 4 x 2 = 8, which takes
  // the level from 57 to 65.
  scoring.setLastBallBounceCount(0);
  scoring.showEndOfTurnBonuses(false, false);
  playTurn(1, 20, 0, 3);  // thrown before the transfer: the last turn is banked, this one kept
  EXPECT_EQ(scoring.scoreThisLevel(), 65);
  EXPECT_EQ(scoring.scoreThisTurn(), 3);
  // Two seconds outlast either wait, so an old transfer still running would have banked the new
  // turn's 3 by now.
  game.step(120);
  EXPECT_EQ(scoring.scoreThisLevel(), 65);

  scoring.showEndOfTurnBonuses(false, false);
  scoring.transferAndResetTurnScoresNow();  // a level ending banks at once, and only once
  // One second is past the normal wait: the transfer that was waiting must not add the 3 a second
  // time to 65 + 3 = 68.
  game.step(60);
  EXPECT_EQ(scoring.scoreThisLevel(), 68);
}

TEST_F(LevelScoringTest, ClearedRowChangesCountFromTheBoardAtLevelReset) {
  scoring.updateClearedSolidRowCount(9);
  scoring.levelDidReset(0);
  posts.clear();
  // The posts carry the change and not the count: 0 posts nothing, 1 is one more and 3 is two
  // more. The 9 from before the reset must have no part in it.
  scoring.updateClearedSolidRowCount(0);
  scoring.updateClearedSolidRowCount(1);
  scoring.updateClearedSolidRowCount(3);
  EXPECT_EQ(posts, (std::vector<std::string>{"ClearedSolidRowCountChanged:1", "ClearedSolidRowCountChanged:2"}));
}

}  // namespace
}  // namespace carom
