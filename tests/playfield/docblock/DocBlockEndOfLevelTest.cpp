/*
 * Follows a character's failure clip to the doc that mocks the player. The clip's relay component
 * knows nothing of the doc: it calls the shared docBlockLevelFail target, which the end-of-level
 * component fills while it exists. That shows the doc and its arms, swaps in the mocking head and
 * hides the doc again once the animation is over.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/character/CharacterRelayTargets.h"
#include "playfield/docblock/DocBlockEndOfLevel.h"
#include "playfield/relays/AnimationCallDocBlock.h"
#include "ui/animation/SimpleAnimationSVGSwap.h"
#include "ui/animation/SimpleAnimator.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

TEST(DocBlockEndOfLevelTest, TheCharactersFailureClipMakesTheDocMockThePlayerUntilTheDocLeaves) {
  TestGame game;
  GameObject::create("character")->addComponent<CharacterRelayTargets>();
  GameObject* holder = GameObject::create("DocBlockEndOfLevel");
  auto* end = holder->addComponent<DocBlockEndOfLevel>();
  GameObject* doc = GameObject::create("docParent", holder->transform());
  GameObject* arms = GameObject::create("mockPlayerArms", doc->transform());
  end->docParent = Ref<GameObject>(doc);
  end->mockPlayerArms = Ref<GameObject>(arms);
  auto* fail = holder->addComponent<SimpleAnimator>();
  fail->duration = 0.5f;
  end->levelFailAnimator = Ref<SimpleAnimator>(fail);
  auto* head = doc->addComponent<SimpleAnimationSVGSwap>();
  head->targetRenderer = Ref<SpriteRenderer>(doc->addComponent<SpriteRenderer>());
  end->mockingHeadSwapAnimation = Ref<SimpleAnimationSVGSwap>(head);
  // Each pair holds the resting head first and the mocking head second; the second one is what the
  // swap animation must receive.
  end->normalHeadPair = {Sprite::fromBitmap("head.png"), Sprite::fromBitmap("head_mocking.png")};
  end->discoHeadPair = {Sprite::fromBitmap("disco.png"), Sprite::fromBitmap("disco_mocking.png")};
  end->reset();
  game.step();
  ASSERT_FALSE(doc->activeSelf());

  GameObject* clip = GameObject::create("failure clip");
  clip->addComponent<AnimationCallDocBlock>();
  clip->sendMessage("DocBlockLevelFail");
  EXPECT_TRUE(doc->activeSelf());
  EXPECT_TRUE(arms->activeSelf());
  EXPECT_EQ(head->swapSVGImage.bitmapPath, "head_mocking.png") << "outside an event the normal head mocks";
  ASSERT_TRUE(game.stepUntil([&] { return !doc->activeSelf(); }, 120)) << "the mocking ends by itself";

  destroy(holder);
  // The target is checked after a step, once the destruction has gone through. The last message
  // then finds no target, and the test passes by simply getting through it.
  game.step();
  EXPECT_FALSE(CharacterRelayTargets::docBlockLevelFail);
  clip->sendMessage("DocBlockLevelFail");
}

}  // namespace
}  // namespace carom
