/*
 * Checks which animation states, faces and pop-ups a block shows in answer to hits, polymorphs,
 * resets and bonuses. The fixture builds a block whose visuals child runs the state machine and
 * writes down the states entered; a test calls the animator, steps the game so that the machine
 * can move on, and reads that list. The pop-up numbers are tested apart, with a world of their own
 * that supplies the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/blocks/BlockAnimatorAngle.h"
#include "playfield/blocks/BlockAnimatorArmoured.h"
#include "playfield/blocks/BlockBonusUI.h"
#include "playfield/blocks/BlockDamageUI.h"
#include "playfield/blocks/BlockNumberParent.h"
#include "tests/playfield/blocks/BlockFixture.h"
#include "tests/support/TestGame.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom::test {
namespace {

class BlockAnimatorTest : public ::testing::Test {
 protected:
  template <class T>
  T* animated() {
    GameObject* block = GameObject::create("block");
    GameObject* visuals = GameObject::create("visuals", block->transform());
    auto* machine = visuals->addComponent<Animator>();
    machine->setController(blockController());
    machine->stateEntered().connect([this](int layer, const std::string& state) {
      if (layer == 0) entered.push_back(state);
    });
    // The state machine sits on the visuals child and T on the block itself, and the machine has
    // its controller and listener before T is added.
    return block->addComponent<T>();
  }
  TestGame game;
  RecordingBlockWorld world;
  std::vector<std::string> entered;
};

TEST_F(BlockAnimatorTest, HitsAlternateElectrifiedHitsSparkAndNeitherInterruptsAPolymorph) {
  ASSERT_NE(blockController(), nullptr);
  auto* animator = animated<BlockAnimator>();
  for (int i = 0; i < 3; ++i) {
    animator->blockWasHit(true, false, false);
    game.step(20);
  }
  EXPECT_EQ(std::count(entered.begin(), entered.end(), "Block_Hit_1"), 2);
  EXPECT_EQ(std::count(entered.begin(), entered.end(), "Block_Hit_2"), 1);

  animator->blockWasHit(true, true, false);
  game.step();
  EXPECT_EQ(entered.back(), "Block_Electrified_1");
  EXPECT_EQ(world.particles, std::vector<std::string>{"BLOCK_electrified_square"});
  game.step(30);

  animator->animatePolymorph();
  game.step();
  // Drops the states entered for the polymorph itself; whatever is in the list afterwards came
  // after the hits.
  entered.clear();
  animator->blockWasHit(true, false, false);
  animator->blockWasHit(true, true, false);
  game.step();
  EXPECT_TRUE(entered.empty());
}

// BlockAnimatorArmoured differs from the plain animator here: a polymorph is running just the
// same, yet a hit still enters its state.
TEST_F(BlockAnimatorTest, ArmourStillAnswersDuringAPolymorph) {
  auto* armoured = animated<BlockAnimatorArmoured>();
  armoured->animatePolymorph();
  game.step();
  entered.clear();
  armoured->blockWasHit(false, false, false);
  game.step();
  EXPECT_EQ(entered, std::vector<std::string>{"Block_Armoured_Hit_1"});
}

TEST_F(BlockAnimatorTest, TheFaceBlinksOnTheFirstFrameThenWaitsItsIntervalAndAResetStopsIt) {
  auto* animator = animated<BlockAnimator>();
  auto* blink = GameObject::create("blink", animator->transform())->addComponent<SimpleAnimator>();
  blink->duration = 0.1f;
  animator->blinkAnimator = Ref<SimpleAnimator>(blink);
  game.step();
  EXPECT_TRUE(animator->isBlinking);
  EXPECT_TRUE(blink->animationIsPlaying());

  ASSERT_TRUE(game.stepUntil([&] { return !animator->isBlinking; }, 30));
  EXPECT_GE(animator->blinkInterval, 0.65f);
  EXPECT_LE(animator->blinkInterval, 1.5f);
  // Thirty frames are half a second, below the shortest interval of 0.65; the 120 frames allowed
  // next are two seconds, above the longest of 1.5.
  game.step(30);
  EXPECT_FALSE(animator->isBlinking) << "no blink before the interval has run out";
  ASSERT_TRUE(game.stepUntil([&] { return animator->isBlinking; }, 120));

  // The reset comes in the middle of a blink, so it has to stop the running animator and put it
  // back at its front as well.
  animator->reset(0.0f);
  EXPECT_FALSE(animator->isBlinking);
  EXPECT_FALSE(blink->animationIsPlaying());
  EXPECT_TRUE(blink->isAtFront());
}

TEST_F(BlockAnimatorTest, ResetFallsIntoItsAngleBand) {
  auto* angle = animated<BlockAnimatorAngle>();
  GameObject* root = angle->gameObject();
  auto face = [&](const char* name, Vector3 at) {
    GameObject* object = GameObject::create(name, root->transform());
    object->transform()->setLocalPosition(at);
    return Ref<GameObject>(object);
  };
  angle->hasFaces = true;
  angle->upperLeftFace = face("ul", {-1, 1, 0});
  angle->upperRightFace = face("ur", {1, 1, 0});
  angle->lowerLeftFace = face("ll", {-1, -1, 0});
  angle->lowerRightFace = face("lr", {1, -1, 0});
  angle->faceAnimatorNormalFace = face("normal", {});
  angle->blockSVGTransform = Ref<Transform>(GameObject::create("svg", root->transform())->transform());
  struct Case {
    float given, band;
    Vector3 face;
  };
  // Close to a right angle the band is that angle: 89.5 gives 90 and the lower left face, 0.4
  // gives 0 and the upper left. 45 is near none of them and falls to 270, with the upper right
  // face.
  for (const Case& c :
       {Case{89.5f, 90.0f, {-1, -1, 0}}, Case{45.0f, 270.0f, {1, 1, 0}}, Case{0.4f, 0.0f, {-1, 1, 0}}}) {
    angle->reset(c.given);
    EXPECT_FLOAT_EQ(angle->blockSVGTransform->localRotation(), c.band) << c.given;
    EXPECT_FLOAT_EQ(angle->faceAnimatorNormalFace->transform()->localPosition().x, c.face.x) << c.given;
    EXPECT_FLOAT_EQ(angle->faceAnimatorNormalFace->transform()->localPosition().y, c.face.y) << c.given;
  }
}

// Supplies a text with capitals and a placeholder, so the test can tell that the amount was filled
// in and the result put in lower case.
class LocalisedWorld : public RecordingBlockWorld {
 public:
  std::string stringForKey(std::string_view key) const override {
    return key == "bonus_score_amount" ? "SCORE x<1>" : std::string(key);
  }
};

TEST(BlockNumbers, ABonusShowsItsAmountInLowerCaseAndALevelResetClearsEveryPopUp) {
  TestGame game;
  LocalisedWorld world;
  auto* layer = GameObject::create("numbers")->addComponent<BlockNumberParent>();
  layer->preloadDamageCount = 3;
  layer->preloadBonusCount = 2;
  game.step(4);
  EXPECT_EQ(layer->idleDamageNumbers(), 3u);
  GameObject* source = GameObject::create("source");
  BlockNumberParent::popSmallBonus("bonus_score", "bonus_score_amount", 3, *source->transform());
  // Taking this number leaves two of the three idle, and the bonus leaves one of its two; the
  // reset must bring both back to the full 3 and 2.
  BlockDamageUI* number = BlockNumberParent::nextBlockDamageUI();
  number->show(7);
  EXPECT_EQ(layer->idleBonusPopUps(true), 1u);
  std::vector<BlockBonusUI*> shown;
  for (BlockBonusUI* popUp : layer->gameObject()->getComponentsInChildren<BlockBonusUI>()) shown.push_back(popUp);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front()->shownText(), "score x3");

  NotificationServer::instance().postNotification("LevelDidReset");
  EXPECT_TRUE(layer->gameObject()->getComponentsInChildren<BlockBonusUI>().empty());
  EXPECT_TRUE(layer->gameObject()->getComponentsInChildren<BlockDamageUI>().empty());
  EXPECT_EQ(layer->idleBonusPopUps(true), 2u);
  EXPECT_EQ(layer->idleDamageNumbers(), 3u);
}

}  // namespace
}  // namespace carom::test
