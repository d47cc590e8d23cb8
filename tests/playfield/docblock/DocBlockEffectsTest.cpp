/*
 * Plays whole doc visits on a real board and compares blocks, hit points and the objective count
 * before and after. SetUp starts a level and then empties its board, so each test owns the blocks
 * it lays out with place. A settings line puts all its weight on one effect, healing, transforming
 * or adding, which makes the outcome predictable. visitWith spends the countdown, starts the visit
 * and steps the game until it completes; the muzzle test does the same by hand because it must
 * look at the particles midway.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/pools/ObjectFactory.h"
#include "levels/catalogue/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockEffectTemplates.h"
#include "playfield/board/SceneBlock.h"
#include "playfield/board/SceneBlockTemplate.h"
#include "playfield/director/PlayfieldBlockWorld.h"
#include "playfield/docblock/DocBlockController.h"
#include "ui/particles/ParticleController.h"
#include "ui/particles/ParticleLibraryReader.h"
#include "tests/playfield/director/DirectorFixture.h"

namespace carom::testing {
namespace {

// The doc visiting a board of scene blocks laid out by each test, with its shots pooled.
class DocBlockEffectsTest : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    game.game().addSystem<PhysicsSystem>();
    playfield->addComponent<PlayfieldBlockWorld>();
    auto* objectFactory = GameObject::create("ObjectFactory")->addComponent<ObjectFactory>();
    BlockEffectTemplates::addTo(*objectFactory);
    objectFactory->bootstrap();
    doc = GameObject::create("doc")->addComponent<DocBlockController>();
    defineLevel(1, 10, 1, 1);
    startLevel(1);
    // The loop walks a copy of the list because returning a block to the pool takes it off the
    // active blocks. Each block is taken out of the objective total before it goes, otherwise the
    // total would still include blocks no longer on the board.
    for (PooledBlock* block : std::vector<PooledBlock*>(factory->allActiveBlocks())) {
      overseer->objectives().checkBlockForChangeToObjectiveTotalCount(*block, -1);
      factory->returnToPool(block, false);
    }
  }

  std::shared_ptr<BlockTemplate> makeBlockTemplate() override {
    return std::make_shared<SceneBlockTemplate>(playfield->transform(), BlockType::square);
  }

  PooledBlock* place(BlockType type, int column, int row, int hitPoints) {
    // The factory takes the row before the column, the reverse of this helper. The block is then
    // added to the objective total by hand, matching the subtraction in SetUp.
    PooledBlock* block = factory->instantInsertBlockAt(type, hitPoints, row, column, false);
    overseer->objectives().checkBlockForChangeToObjectiveTotalCount(*block, 1);
    return block;
  }

  // Settings that visit on the second call, then the visit played to its end.
  void visitWith(const std::string& settings) {
    // The settings must begin with 1|1, a wait of exactly one turn: the first call uses it up and
    // the second starts the visit. A failed ASSERT in here leaves only this helper, so the calling
    // test still runs its own checks.
    LevelMeta level;
    level.itemID = "1";
    level.docBlockSettings = settings;
    doc->PrepareVisits(&level);
    bool done = false;
    ASSERT_FALSE(doc->tryVisit(true, [&done] { done = true; }));
    ASSERT_TRUE(doc->tryVisit(true, [&done] { done = true; }));
    ASSERT_TRUE(game.stepUntil([&done] { return done; }, 60 * 20)) << "the visit never ended";
    game.step(90);
    EXPECT_FALSE(doc->IsVisitingLevel);
  }

  std::vector<PooledBlock*> ofKind(BlockType type) const { return factory->getActiveBlocksOfType(type); }

  DocBlockController* doc = nullptr;
};

TEST_F(DocBlockEffectsTest, HealingRaisesTheBlocksButNeverAGem) {
  for (int column = -2; column <= 2; ++column) place(BlockType::square, column, 3, 10);
  PooledBlock* gem = place(BlockType::gem, 0, 4, 1);
  // Every solid block's share: six heals over five squares and a gem.
  visitWith("1|1|10|0|0|none|1|1|0.5|0.5|2|4|?|1|3|5|10|?|");
  // A share of 1 over six blocks gives six heals, and each adds half of a square's 10 points, so
  // one heal makes 15. The check is a lower bound because a square may be healed more than once. A
  // healed gem would show clearly, since the smallest heal is 2 points and would take it from 1 to
  // 3.
  for (PooledBlock* square : ofKind(BlockType::square)) EXPECT_GE(square->currentHitPoints(), 15);
  EXPECT_EQ(gem->currentHitPoints(), 1);
}

TEST_F(DocBlockEffectsTest, TransformedBlocksTakeAListedKindAndTheObjectiveCountHolds) {
  for (int column = -2; column <= 2; ++column) place(BlockType::square, column, 3, 6);
  const int total = overseer->objectiveTotalCount();
  // The 2|2 before the first list fixes the number of blocks to change, so five squares become two
  // hard ones and three plain ones. Kind names are read without regard to case: squarehard here
  // means the kind exported as squareHard.
  visitWith("1|1|0|10|0|none|0.2|0.2|0.5|0.5|2|2|?squarehard?|1|3|5|10|?|");
  EXPECT_EQ(ofKind(BlockType::squareHard).size(), 2u);
  EXPECT_EQ(ofKind(BlockType::square).size(), 3u);
  EXPECT_EQ(overseer->objectiveTotalCount(), total);
}

// A level that gives nothing to change into leaves its blocks and counts alone.
TEST_F(DocBlockEffectsTest, WithNoKindToChangeIntoTheBlocksAndTheCountsStayAsTheyWere) {
  for (int column = -2; column <= 2; ++column) place(BlockType::square, column, 3, 6);
  const int total = overseer->objectiveTotalCount();
  // The weight still selects the transformation and asks for two blocks, but the empty list ?,
  // read as no kinds, leaves nothing to change them into.
  visitWith("1|1|0|10|0|none|0.2|0.2|0.5|0.5|2|2|?|1|3|5|10|?|");
  EXPECT_EQ(ofKind(BlockType::square).size(), 5u);
  EXPECT_EQ(overseer->objectiveTotalCount(), total);
  EXPECT_EQ(factory->activeBlockCount(), 5u);
}

TEST_F(DocBlockEffectsTest, AddedBlocksFillEmptyCellsAndCountTowardTheObjective) {
  place(BlockType::square, 0, 3, 6);
  const int total = overseer->objectiveTotalCount();
  // After the first list, 3|3 is the number of blocks to add and 7|7 their hit points, so exactly
  // three blocks of 7 appear. The total was read after the square was placed, so it must grow by
  // 3.
  visitWith("1|1|0|0|10|none|0.2|0.2|0.5|0.5|2|4|?|3|3|7|7|?squarehard?|");
  const std::vector<PooledBlock*> added = ofKind(BlockType::squareHard);
  ASSERT_EQ(added.size(), 3u);
  for (PooledBlock* block : added) EXPECT_EQ(block->currentHitPoints(), 7);
  EXPECT_EQ(overseer->objectiveTotalCount(), total + 3);
}

// The shipped doc effects at the muzzle: a flash per shot, the heal's glow and spray while it heals.
TEST_F(DocBlockEffectsTest, TheMuzzleFlashesWithEveryShotAndGlowsAndSpraysOnlyWhileHealing) {
  GameObject* camera = GameObject::create("ParticleCamera");
  camera->setTag("ParticleCamera");
  camera->addComponent<Camera>();
  auto* particles = GameObject::create("ParticleController")->addComponent<ParticleController>();
  particles->bootstrap();
  // With nothing pooled ahead, no idle copies are made when the library is loaded below.
  particles->prepoolCount = 0;
  const auto library = Files::readText(Files::contentFolder() / "AssetBundles" / "asset-proxy-particle-library" /
                                       "particle-library.json");
  ASSERT_TRUE(library);
  particles->useLibrary(ParticleLibraryReader::read(*library, nullptr));
  Transform* muzzle = GameObject::create("muzzle")->transform();
  doc->fireTransform = Ref<Transform>(muzzle);
  // Counts the particle systems now playing on the muzzle or anywhere beneath it, so effects
  // elsewhere on the board do not matter.
  const auto playing = [muzzle] {
    int count = 0;
    for (ParticleSystem* system : muzzle->gameObject()->getComponentsInChildren<ParticleSystem>())
      count += system->isPlaying() ? 1 : 0;
    return count;
  };
  for (int column = -2; column <= 2; ++column) place(BlockType::square, column, 3, 10);

  LevelMeta level;
  level.itemID = "1";
  level.docBlockSettings = "1|1|10|0|0|none|0.2|0.2|0.5|0.5|2|4|?|1|3|5|10|?|";
  doc->PrepareVisits(&level);
  bool done = false;
  doc->tryVisit(true, [&done] { done = true; });
  ASSERT_TRUE(doc->tryVisit(true, [&done] { done = true; }));
  // Two systems at once stand for the glow and the spray. Five squares at a share of 0.2 give a
  // single heal, so both must show during that one.
  ASSERT_TRUE(game.stepUntil([&] { return playing() >= 2; }, 60 * 5)) << "no glow and spray while healing";
  ASSERT_TRUE(game.stepUntil([&done] { return done; }, 60 * 20));
  game.step(30);
  EXPECT_EQ(playing(), 0) << "the looping effects stop with the visit";

  // Added blocks: one flash a shot.
  level.docBlockSettings = "1|1|0|0|10|none|0.2|0.2|0.5|0.5|2|4|?|2|2|7|7|?squarehard?|";
  doc->PrepareVisits(&level);
  // The flag is still true from the healing visit; left so, the last wait would end at once
  // without the second visit having finished.
  done = false;
  doc->tryVisit(true, [&done] { done = true; });
  ASSERT_TRUE(doc->tryVisit(true, [&done] { done = true; }));
  ASSERT_TRUE(game.stepUntil([&] { return playing() >= 1; }, 60 * 5)) << "no muzzle flash";
  ASSERT_TRUE(game.stepUntil([&done] { return done; }, 60 * 20));
}

}  // namespace
}  // namespace carom::testing
