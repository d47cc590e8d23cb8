/*
 * Runs the player character with a real launcher, animator and line of waiting balls, and checks
 * how they move together through throws, deaths, outfits and victory. The tests call the character
 * or the launcher, step the game and then read three things: the recorded animation states, the
 * recorded sounds and the positions of the balls. The line is filled by resetting the launcher or
 * by copying a ball in flight, and each launched ball takes one off it. Most expectations depend
 * on frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Objects.h"
#include "platform/particles/ParticleSystem.h"
#include "playfield/balls/FollowBall.h"
#include "playfield/character/CharacterAnimator.h"
#include "playfield/character/CharacterBlink.h"
#include "playfield/character/CharacterExpressionEffects.h"
#include "playfield/character/CharacterRelayTargets.h"
#include "playfield/relays/CharacterOutfit.h"
#include "playfield/character/CharacterTemplate.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "playfield/relays/AnimationCallDocBlock.h"
#include "playfield/relays/AnimationWumbleActivateObjects.h"
#include "tests/playfield/balls/BallField.h"
#include "tests/playfield/director/ServiceRecorders.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom::test {
namespace {

// The scene's character on the launcher's holder, its state machine's entries recorded.
class CharacterAnimatorTest : public BallField {
 protected:
  CharacterAnimatorTest() {
    GameObject* holder = GameObject::create("characterHolder");
    holder->transform()->setPosition({0.0f, kLauncherY, 0.0f});
    launcher->gameObject()->transform()->setParent(holder->transform());
    launcher->characterTransform = holder->transform();
    character = CharacterTemplate::build(*holder->transform(), launcher);
    // The character gets one frame to start before the listener is connected, so the state it
    // starts in is not recorded. Tests can then compare the list with just the states they caused.
    test.step();
    character->animatorController->stateEntered().connect(
        [this](int layer, const std::string& state) {
          // Layer 0 holds the body's states. The hand layers used by the props would otherwise mix
          // their entries into the list.
          if (layer == 0) states.push_back(state);
        });
  }
  // A ball in flight for the character to copy into its line.
  Physics2DBall* ballInFlight() {
    launcher->resetLevel(1);
    launcher->startBallLaunch();
    test.stepUntil([&] { return !launcher->launchedBalls().empty(); }, 10);
    // An ASSERT cannot be used in a function that returns a value, so a failed launch comes back
    // as null and each caller asserts on it.
    return launcher->launchedBalls().empty() ? nullptr : launcher->launchedBalls().front();
  }

  std::vector<BallType> lineKinds() const {
    std::vector<BallType> kinds;
    for (const auto& ball : character->line.ballsWhatFollow()) kinds.push_back(ball->ballType);
    return kinds;
  }

  testing::RecordingSound sound;
  // Declared after the recorder, so it is released first and the sound slot never refers to a
  // destroyed object.
  SlotHandle soundSlot{PlayfieldSound::install(sound)};
  CharacterAnimator* character = nullptr;
  std::vector<std::string> states;
};

TEST_F(CharacterAnimatorTest, TheLineWaitsInThrowOrderAndNeverRunsPastTheEdge) {
  Physics2DBall* flying = ballInFlight();
  ASSERT_NE(flying, nullptr);
  Physics2DBall& copied = *flying;
  // The launcher's reset also fills the line, so it is emptied to leave just the balls added
  // below.
  character->line.clearFollowBalls();
  const BallType added[] = {BallType::standard, BallType::super, BallType::standard, BallType::bomb,
                            BallType::standard, BallType::super, BallType::standard, BallType::super,
                            BallType::standard};
  for (BallType type : added) {
    // One flying ball serves for every kind. Each added ball takes over the type the flying ball
    // has at that moment, so changing it later does not alter those already waiting.
    copied.setBallType(type);
    character->addFollowBall(copied, false, true);
  }
  character->lineUpBalls(-1.0f);
  using B = BallType;
  // Bombs come first, then supers, then standard balls, whatever the order in which they were
  // added: one, three and five of them here.
  EXPECT_EQ(lineKinds(), (std::vector<B>{B::bomb, B::super, B::super, B::super, B::standard, B::standard,
                                         B::standard, B::standard, B::standard}));
  for (const auto& ball : character->line.ballsWhatFollow()) EXPECT_FALSE(ball->wandering());

  // Forty balls grow right from a right anchor at x = 1: steps of 7 / 40, the last short of x = 8.
  character->line.clearFollowBalls();
  copied.setBallType(BallType::standard);
  for (int i = 0; i < 40; ++i) character->addFollowBall(copied, false, false);
  character->transform()->setPosition({-0.5f, kLauncherY, 0.0f});
  character->lineUpBalls(-0.5f);
  // Balls travel to their places over several frames; half a second is enough for them to arrive.
  test.step(30);
  const auto& line = character->line.ballsWhatFollow();
  ASSERT_EQ(line.size(), 40u);
  EXPECT_NEAR(line[0]->transform()->position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(line[1]->transform()->position().x - line[0]->transform()->position().x, 0.175f, 1e-4f);
  // The last of the forty stands at 1 + 39 * 0.175 = 7.825. Dividing by the number of balls, not
  // by the gaps between them, keeps it short of the edge.
  EXPECT_LE(line.back()->transform()->position().x, 8.0f);

  // The first ball of the line leaves first.
  character->removeFollowBall();
  EXPECT_EQ(character->line.ballsWhatFollow().size(), 39u);
  // A removed ball goes to the pool for reuse instead of being destroyed.
  EXPECT_EQ(character->line.pooledCount(), 1u);
}

TEST_F(CharacterAnimatorTest, LaunchesInQuickSuccessionCloseTheLineUpInItsOrder) {
  Physics2DBall* flying = ballInFlight();
  ASSERT_NE(flying, nullptr);
  character->line.clearFollowBalls();
  for (int i = 0; i < 12; ++i) character->addFollowBall(*flying, false, false);
  character->transform()->setPosition({-0.5f, kLauncherY, 0.0f});
  character->lineUpBalls(-0.5f);
  test.step(30);
  // Copies the references, since the line itself changes with each removal and the order is
  // compared by object afterwards.
  const std::vector<Ref<FollowBall>> before = character->line.ballsWhatFollow();
  // Each launch re-aims the rest before they reach their places.
  for (int launch = 0; launch < 3; ++launch) {
    character->removeFollowBall();
    // Five frames are fewer than the balls need to settle, so the next removal catches them on the
    // way.
    test.step(5);
  }
  test.step(30);
  // Nine balls from the right anchor at x = 1: steps of 7 / 9.
  const auto& line = character->line.ballsWhatFollow();
  ASSERT_EQ(line.size(), 9u);
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Three balls left from the front, so the ball now at place i was at i + 3. A line rebuilt
    // from other balls would have the right positions but fail here.
    EXPECT_EQ(line[i].get(), before[i + 3].get()) << i;
    EXPECT_NEAR(line[i]->transform()->position().x, 1.0f + 7.0f / 9.0f * static_cast<float>(i), 1e-4f) << i;
  }
}

TEST_F(CharacterAnimatorTest, AContinueBringsTheLineBackFromWhereItFellWithTheCharacter) {
  Physics2DBall* flying = ballInFlight();
  ASSERT_NE(flying, nullptr);
  for (int i = 0; i < 4; ++i) character->addFollowBall(*flying, false, false);
  // The throw's turn ends (the character walks to the first ball down) before the character dies.
  test.step(1200);
  character->lineUpBalls(character->transform()->position().x);
  test.step(30);
  const std::vector<Ref<FollowBall>> waiting = character->line.ballsWhatFollow();
  // All balls stand at the same height, so the first one's height serves as the reference for the
  // fall and the return.
  const float standingY = waiting.front()->transform()->position().y;
  character->playDeath();
  test.step(120);
  for (const auto& ball : waiting) ASSERT_LT(ball->transform()->position().y, standingY - 1.0f) << "it fell";
  character->restoreBallsOnContinue();
  test.step(30);
  // The copied references are checked rather than the current line, which shows that the same
  // balls come back and are active again.
  for (const auto& ball : waiting) {
    EXPECT_NEAR(ball->transform()->position().y, standingY, 1e-3f);
    EXPECT_TRUE(ball->gameObject()->activeInHierarchy());
  }
}

TEST_F(CharacterAnimatorTest, ThrowsAlternateAndTheCharacterDiesAwayFromItsSide) {
  for (int i = 0; i < 3; ++i) {
    character->throwAnimation();
    // The animator enters a state when the game steps, so without a step between the calls the
    // throws could not be recorded one by one.
    test.step();
  }
  EXPECT_EQ(states, (std::vector<std::string>{"Character_Throw_1", "Character_Throw_2", "Character_Throw_1"}));

  states.clear();
  const struct {
    float x;
    const char* death;
  } sides[] = {{0.0f, "Character_Death_Right"}, {-3.0f, "Character_Death_Right"}, {2.0f, "Character_Death_Left"}};
  for (const auto& side : sides) {
    character->transform()->setPosition({side.x, kLauncherY, 0.0f});
    character->playDeath();
    test.step();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), side.death) << side.x;
  }
  EXPECT_EQ(std::count(sound.sounds.begin(), sound.sounds.end(), "EVENT_Character_Die"), 3);

  Transform* shade = character->cutOutOverlay->transform()->find("shade");
  ASSERT_NE(shade, nullptr);
  EXPECT_FALSE(shade->gameObject()->activeSelf());
  // Forty-five frames are 0.75 s, so the 0.6 s closing time has passed.
  test.step(45);
  EXPECT_TRUE(shade->gameObject()->activeSelf()) << "the shade closes in 0.6 s after a death";
  character->reset(true, false);
  EXPECT_FALSE(shade->gameObject()->activeSelf()) << "a continue lifts it";
}

TEST_F(CharacterAnimatorTest, OutfitsHoldTheirGrabAndStayOnOnceTheLevelIsWon) {
  character->equipHammerAnimation();
  test.step(30);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back(), "Character_GrabObject");
  // Both recorders are cleared once the grab has begun, so whatever appears in them afterwards
  // comes from the new-ball call.
  sound.sounds.clear();
  states.clear();
  character->newBallAnimation();
  test.step();
  EXPECT_TRUE(sound.sounds.empty()) << "no new-ball cheer while grabbing";
  EXPECT_TRUE(states.empty() || states.back() != "Character_NewBall");

  // A director with no level running counts its level as complete.
  GameObject::create("director")->addComponent<PlaytimeOverseer>();
  character->unequipMallet();
  EXPECT_TRUE(character->isWearing(CharacterOutfit::Mallet)) << "the mallet stays in hand after the win";
}

TEST_F(CharacterAnimatorTest, PropsAppearAtTheGrabWithTheirHandsLayerAndAllComeOffForANewLevel) {
  Animator& animator = *character->animatorController;
  AnimationWumbleActivateObjects& props = *character->wumbleAnimationObjectActivator;
  const int leftHand = animator.getLayerIndex("EquipLeftHand_Override");
  const int rightHand = animator.getLayerIndex("EquipRightHand_Override");
  const auto shown = [](const Ref<GameObject>& prop) { return prop->activeSelf(); };

  character->equipHammerAnimation();
  // A single frame starts the clip but does not reach the moment of the grab, so the prop must
  // still be hidden.
  test.step();
  EXPECT_FALSE(shown(props.hammer)) << "the mallet waits for the grab";
  test.step(30);
  EXPECT_TRUE(shown(props.hammer));
  EXPECT_FLOAT_EQ(animator.getLayerWeight(leftHand), 1.0f);
  character->unequipMallet();
  test.step(30);
  EXPECT_FALSE(shown(props.hammer));
  // The hand's layer has to go back to zero with the prop, or the hand would keep its holding pose
  // while empty.
  EXPECT_FLOAT_EQ(animator.getLayerWeight(leftHand), 0.0f);

  character->equipTrafficOutfitAnimation(true);
  test.step(30);
  ASSERT_EQ(props.trafficOutfitPeices.size(), 2u);
  for (const auto& piece : props.trafficOutfitPeices) EXPECT_TRUE(shown(piece));
  EXPECT_FLOAT_EQ(animator.getLayerWeight(rightHand), 1.0f);

  character->equipSunglassesAnimation();
  test.step(30);
  EXPECT_TRUE(shown(props.sunglasses));
  EXPECT_TRUE(character->characterBlinker->paused()) << "the glasses cover the eyes";
  // The right hand's weight is still the one set by the traffic outfit; putting on the glasses
  // leaves it alone.
  EXPECT_FLOAT_EQ(animator.getLayerWeight(rightHand), 1.0f) << "no hand holds the glasses";

  character->removeAllOutfits();
  // No step lies between the removal and these checks: unlike a single unequip, it does not wait
  // for a clip.
  EXPECT_FALSE(shown(props.sunglasses));
  for (const auto& piece : props.trafficOutfitPeices) EXPECT_FALSE(shown(piece));
  for (CharacterOutfit outfit : {CharacterOutfit::Sunglasses, CharacterOutfit::TrafficPerson, CharacterOutfit::Mallet})
    EXPECT_FALSE(character->isWearing(outfit));
}

TEST_F(CharacterAnimatorTest, FearRaisesAnExclamationAndAHappyLandingRaisesDust) {
  const CharacterExpressionEffects& effects = *character->characterGeo->gameObject()->getComponent<CharacterExpressionEffects>();
  EXPECT_FALSE(effects.exclamationEffect->isPlaying());
  // The argument true selects the frightened idle, which raises the exclamation but no dust.
  character->idleAnimation(true);
  test.step(2);
  EXPECT_TRUE(effects.exclamationEffect->isPlaying());
  EXPECT_FALSE(effects.squashEffect->isPlaying());
  character->idleAnimation(false);
  character->showHappy(0.35f);
  // The dust waits for the landing in the happy clip, so the test allows up to 90 frames instead
  // of expecting it at once.
  ASSERT_TRUE(test.stepUntil([&] { return effects.squashEffect->isPlaying(); }, 90));
}

TEST_F(CharacterAnimatorTest, TheClipRelaysReachTheCharacterAndTheDocBlockWhileTheCharacterIsThere) {
  EXPECT_EQ(RelayTargets::current().playerCharacterAnimator(), character->animatorController.get());
  GameObject* clipOwner = GameObject::create("doc block clip");
  clipOwner->addComponent<AnimationCallDocBlock>();
  clipOwner->sendMessage("DocBlockLevelFail");
  int fails = 0;
  // The hook is static and counts into a local variable, so it is set back to null before the test
  // ends.
  CharacterRelayTargets::docBlockLevelFail = [&fails] { ++fails; };
  clipOwner->sendMessage("DocBlockLevelFail");
  EXPECT_EQ(fails, 1) << "without a doc block the first call is only logged";
  character->playDeath();
  // The clip itself sends the message at some point within these 1.5 s. The count rises from 1 to
  // 2, so it is sent once and not on each frame.
  test.step(90);
  EXPECT_EQ(fails, 2) << "the death clip calls the doc in once";
  CharacterRelayTargets::docBlockLevelFail = nullptr;

  destroy(character->gameObject());
  // Destruction takes effect with the next step, and after it the relays no longer offer the
  // character's animator.
  test.step();
  EXPECT_EQ(RelayTargets::current().playerCharacterAnimator(), nullptr);
}

TEST_F(CharacterAnimatorTest, VictoryFireworksLeaveCloserTogetherInLongLines) {
  const struct {
    std::size_t balls;
    float gap;
  } lines[] = {{1, 0.396f}, {10, 0.36f}, {50, 0.2f}, {120, 0.2f}};
  // The gap follows 0.4 - 0.004 * balls and never falls below 0.2: one ball gives 0.396, ten give
  // 0.36, and from fifty on it stays at 0.2.
  for (const auto& line : lines) EXPECT_NEAR(character->line.fireworkGap(line.balls), line.gap, 1e-5f) << line.balls;
}

TEST_F(CharacterAnimatorTest, AWonLevelWalksTheCharacterToTheCentreAndSendsItsLineUpAsFireworks) {
  launcher->resetLevel(3);
  character->transform()->setPosition({3.0f, kLauncherY, 0.0f});
  character->celebrateVictory();
  // The victory state is entered after the walk from x = 3, so waiting for it also waits for the
  // walk to end.
  ASSERT_TRUE(test.stepUntil([&] { return !states.empty() && states.back() == "Character_Victory"; }, 60));
  EXPECT_NEAR(character->transform()->position().x, 0.0f, 1e-4f) << "back at the centre first";
  // The line spreads over the whole width from the left edge, 16 / 3 apart.
  const auto& line = character->line.ballsWhatFollow();
  ASSERT_EQ(line.size(), 3u);
  // Thirteen frames are about 0.22 s: the balls have spread to their places, and the first launch
  // is just due. The positions of the second and third are read while both still wait.
  test.step(13);
  EXPECT_NEAR(line[1]->transform()->position().x, -8.0f + 16.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(line[2]->transform()->position().x, -8.0f + 2.0f * 16.0f / 3.0f, 1e-3f);
  test.step(2);
  EXPECT_EQ(soundCount("EVENT_LevelComplete_BallLaunch"), 1) << "0.2 s after the spread the first goes up";
  // Two gaps of 0.388 s need 0.776 s, so one more second covers the remaining launches.
  test.step(60);
  EXPECT_EQ(soundCount("EVENT_LevelComplete_BallLaunch"), 3) << "the rest follow 0.388 s apart";
}

TEST_F(CharacterAnimatorTest, AThrowEmptiesTheLineAndTheWalkBackEndsOnTheFirstBallDown) {
  int walks = 0;
  NotificationServer::instance().addObserver(character->gameObject(), "CharacterDidMoveToFirstDown",
                                             NotificationServer::SimpleAction([&walks] { ++walks; }));
  launcher->resetLevel(3);
  EXPECT_EQ(character->line.ballsWhatFollow().size(), 3u);
  launcher->startBallLaunch();
  ASSERT_TRUE(test.stepUntil([&] { return launcher->ballsLaunched() == 3; }, 60));
  EXPECT_TRUE(character->line.ballsWhatFollow().empty()) << "each ball thrown leaves the line";
  // The list is copied, so the loop below does not walk the launcher's own list while balls are
  // being handed back.
  const std::vector<Physics2DBall*> out = launcher->launchedBalls();
  // The first ball in the list is also the first one returned, so its x = 4 is where the character
  // must end up.
  out.front()->transform()->setPosition({4.0f, kBottom, 0.0f});
  for (Physics2DBall* ball : out) launcher->returnBallToPool(ball);
  // The line is full again as soon as the balls are returned, before the walk has finished and the
  // turn is counted.
  EXPECT_EQ(character->line.ballsWhatFollow().size(), 3u);
  ASSERT_TRUE(test.stepUntil([&] { return turnsCompleted == 1; }, 120));
  EXPECT_EQ(walks, 1) << "the catch lesson hears of the walk";
  EXPECT_FLOAT_EQ(character->transform()->position().x, 4.0f);
  for (const auto& ball : character->line.ballsWhatFollow()) EXPECT_FALSE(ball->wandering());
}

}  // namespace
}  // namespace carom::test
