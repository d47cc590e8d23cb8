/*
 * Attaches collision behaviours to bare objects by block kind and checks which class results, with
 * no ball or physics step involved. A table pairs kinds with type tests, and a second test follows
 * a shell's link to the layout of its parent block.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/balls/BlobCollisionDelegate.h"
#include "playfield/balls/CollisionBehaviours.h"
#include "playfield/balls/DirectionCollisionDelegate.h"
#include "playfield/balls/PowerupCollisionDelegate.h"
#include "playfield/balls/RandomizerCollisionDelegate.h"
#include "playfield/balls/ShelledCollisionDelegate.h"
#include "playfield/blocks/BlockLayout.h"
#include "playfield/sinkholes/SinkholeCollisionDelegate.h"
#include "playfield/sinkholes/SinkholeExitCollisionDelegate.h"
#include "tests/support/TestGame.h"

namespace carom::test {
namespace {

template <class D>
bool is(const CollisionDelegate* delegate) {
  return dynamic_cast<const D*>(delegate) != nullptr;
}

// Plain is told by exclusion: there must be a behaviour, and it must be none of the five types
// named here.
bool isPlain(const CollisionDelegate* delegate) {
  return delegate != nullptr && !is<ShelledCollisionDelegate>(delegate) && !is<DirectionCollisionDelegate>(delegate) &&
         !is<RandomizerCollisionDelegate>(delegate) && !is<BlobCollisionDelegate>(delegate) &&
         !is<PowerupCollisionDelegate>(delegate);
}

TEST(CollisionBehavioursTest, EachKindGetsTheBehaviourOfItsRule) {
  TestGame test;
  // Each row pairs a kind with its test; ooze and blobGreen share one behaviour class, so the
  // stored kind is compared as well.
  const struct {
    BlockType kind;
    std::function<bool(const CollisionDelegate*)> fits;
  } cases[] = {
      {BlockType::shelled, is<ShelledCollisionDelegate>},
      {BlockType::direction, is<DirectionCollisionDelegate>},
      {BlockType::randomizer, is<RandomizerCollisionDelegate>},
      {BlockType::ooze, is<BlobCollisionDelegate>},
      {BlockType::blobGreen, is<BlobCollisionDelegate>},
      {BlockType::square, isPlain},
      {BlockType::sinkHole, is<SinkholeCollisionDelegate>},
      {BlockType::sinkHoleExit, is<SinkholeExitCollisionDelegate>},
      {BlockType::plusOnePowerup, is<PowerupCollisionDelegate>},
      {BlockType::none, isPlain},
  };
  for (const auto& c : cases) {
    GameObject* collider = GameObject::create("collider");
    attachCollisionBehaviour(*collider, c.kind);
    // The second call is deliberate: attaching the same kind again must leave one behaviour, or a
    // contact could be handled twice.
    attachCollisionBehaviour(*collider, c.kind);
    const auto behaviours = collider->getComponents<CollisionDelegate>();
    // Printing the kind's number shows which row of the table failed.
    ASSERT_EQ(behaviours.size(), 1u) << static_cast<int>(c.kind);
    EXPECT_TRUE(c.fits(behaviours.front())) << static_cast<int>(c.kind);
    EXPECT_EQ(behaviours.front()->blockType, c.kind);
  }
}

TEST(CollisionBehavioursTest, AShellFollowsItsBlocksPlayfieldRow) {
  TestGame test;
  GameObject* block = GameObject::create("block");
  GameObject* collider = GameObject::create("collider", block->transform());
  attachCollisionBehaviour(*collider, BlockType::shelled);
  // The layout arrives after the behaviour is attached, so the shell cannot depend on finding it
  // at attach time.
  auto* layout = block->addComponent<BlockLayout>();
  auto* shell = collider->getComponent<ShelledCollisionDelegate>();
  layout->rowInPlayfield = 4;
  EXPECT_TRUE(shell->isCovered());
  // Only the row changes between the two checks, so the shell must read it anew on each question:
  // 4 is covered, 5 is open.
  layout->rowInPlayfield = 5;
  EXPECT_FALSE(shell->isCovered());
}

}  // namespace
}  // namespace carom::test
