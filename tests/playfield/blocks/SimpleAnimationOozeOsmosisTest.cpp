/*
 * Checks the stretch an ooze block shows while it spreads to a neighbouring cell. Setting a
 * direction writes it to the materials of both renderers and starts the animator, whose time then
 * drives the amplification along a curve. When the animation ends, direction and amplification
 * return to zero. The results are read from the material properties, not from pixels.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/SimpleAnimationOozeOsmosis.h"
#include "tests/playfield/blocks/BlockFixture.h"
#include "tests/support/TestGame.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom::test {
namespace {

using Direction = std::array<float, 4>;

// Builds the part under a real ooze block, with the translucent renderer as its child. The game
// and the block world are members, so both exist before the constructor body makes the first
// object.
class OozeOsmosisTest : public ::testing::Test {
 protected:
  OozeOsmosisTest() {
    BlockController* ooze = makeBlock(BlockType::ooze);
    GameObject* part = GameObject::create("osmosis", ooze->transform());
    target = part->addComponent<SpriteRenderer>();
    GameObject* glow = GameObject::create("translucent", part->transform());
    translucent = glow->addComponent<SpriteRenderer>();
    driver = part->addComponent<SimpleAnimator>();
    driver->duration = 0.5f;
    track = part->addComponent<SimpleAnimationOozeOsmosis>();
    track->targetSVGRenderer = Ref<SpriteRenderer>(target);
    track->translucentSVGRenderer = Ref<SpriteRenderer>(translucent);
    track->myAnimator = Ref<SimpleAnimator>(driver);
    // A straight ramp of slope 4 that reaches 2 at 0.5 s, the same length as the animator's
    // duration.
    track->osmosisStrectch = AnimationCurve({{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 2.0f, 4.0f, 4.0f}});
  }

  static Direction aim(SpriteRenderer* renderer) {
    return renderer->material().getVector(SimpleAnimationOozeOsmosis::kDeformDirection);
  }

  TestGame game;
  RecordingBlockWorld world;
  SpriteRenderer* target = nullptr;
  SpriteRenderer* translucent = nullptr;
  SimpleAnimator* driver = nullptr;
  SimpleAnimationOozeOsmosis* track = nullptr;
};

TEST_F(OozeOsmosisTest, ASpreadDeformsBothRenderersTowardTheCellThenResetsAtTheEnd) {
  track->SetMyDirection({1, 0});
  // No frame has run yet, so the direction and the pinch must be written by the call itself.
  EXPECT_EQ(aim(target), (Direction{1, 0, 0, 0}));
  EXPECT_EQ(aim(translucent), (Direction{1, 0, 0, 0}));
  EXPECT_FLOAT_EQ(target->material().getFloat(SimpleAnimationOozeOsmosis::kPinchScalar), 0.25f);
  EXPECT_TRUE(track->isDirectionSet);
  game.step(10);
  EXPECT_GT(target->material().getFloat(SimpleAnimationOozeOsmosis::kDeformAmplification), 0.0f);
  // Together with the first ten frames this makes 50, about 0.83 s, which is well past the half
  // second the animation lasts.
  game.step(40);
  EXPECT_FALSE(track->isDirectionSet);
  EXPECT_EQ(aim(target), (Direction{0, 0, 0, 0}));
  EXPECT_FLOAT_EQ(translucent->material().getFloat(SimpleAnimationOozeOsmosis::kDeformAmplification), 0.0f);
}

TEST_F(OozeOsmosisTest, WithoutADirectionTheFirstFrameBulgesUpward) {
  // Calls the track directly, without the animator, to reach the case where no direction was ever
  // set.
  track->moveToTime(0.0f);
  EXPECT_EQ(aim(target), (Direction{0, 1, 0, 0}));
}

}  // namespace
}  // namespace carom::test
