/*
 * Boots the procedural board the way the game does and follows its block pool as it fills. The
 * booter finds the factory in the scene, bootstraps it and reports completion, while the template
 * library arrives on a later frame. From then on the pool prepares blocks one template per frame.
 * A second test boots without a factory and expects the boot chain to stop there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetProxy.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/commands/ConfigurationController.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/board/ProceduralLevelFactoryBooter.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "playfield/board/PlayfieldBoard.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class BoardComponentsTest : public ::testing::Test {
 protected:
  BoardComponentsTest() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    // Dropped before and after a test, so that a library loaded by one test is not already cached
    // for the next, which relies on it arriving late.
    AssetProxy::clearCaches();
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  }
  ~BoardComponentsTest() override {
    AssetProxy::clearCaches();
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }

  BootCompletion completion() {
    // Counts how often the boot step reports back. The callback holds this fixture, so it must not
    // run after the test has ended.
    return BootCompletion("board", [this] { ++completions; });
  }

  TestGame test;
  int completions = 0;
};

TEST_F(BoardComponentsTest, TheBooterBootsTheBoardWhichLoadsItsTemplatesAndWarmsOneAFrame) {
  GameObject::create("ConfigurationController")
      ->addComponent<ConfigurationController>()
      ->loadRawConfig(Files::readText(CAROM_ASSETS "/config/rows.txt").value_or(""));
  GameObject* playfield = GameObject::create("Playfield");
  ProceduralLevelFactory& factory = ProceduralLevelFactory::addTo(*playfield);
  PlayfieldBoard::connect(factory);
  ProceduralBlockPool& pool = factory.blockPool;
  EXPECT_EQ(playfield->getComponent<ProceduralBlockPool>(), &pool);
  // Set before the boot so that warming uses it: each kind should end with two parked blocks, the
  // number warmKinds looks for.
  pool.blockPreloadCount = 2;
  pool.blockTemplateLibrary = AssetProxy("block-templates", "block templates");
  auto* booter = GameObject::create("ProceduralLevelFactoryBooter")->addComponent<ProceduralLevelFactoryBooter>();

  booter->bootstrap(completion());
  // The step completes during this call and does not wait for the library, so a slow load does not
  // hold up the boot.
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(CommandDispatch::dispatcher().isRegistered("_dlr"));
  // The configuration's "rows" block ran into the factory's registry.
  EXPECT_GT(factory.blockRowControl.totalRowsForLevel("w1_intro"), 6);
  EXPECT_TRUE(pool.blockTemplates.empty()) << "the library arrives on a later frame";

  ASSERT_TRUE(test.stepUntil([&] { return !pool.blockTemplates.empty(); }));
  ASSERT_EQ(pool.blockTemplates.size(), 8u);
  // Each frame warms the next template: its kind's queue fills with parked blocks under the pool.
  const std::vector<BlockType> kinds{BlockType::square, BlockType::squareHard, BlockType::squareVeryHard,
                                     BlockType::angle,  BlockType::ballCrate,  BlockType::giftCrate,
                                     BlockType::gem,    BlockType::bombSquare};
  const auto warmKinds = [&] {
    std::size_t warm = 0;
    for (BlockType kind : kinds) warm += pool.poolQueueForType(kind).size() == 2 ? 1 : 0;
    return warm;
  };
  // Taken after the library arrived, so it may already include a kind warmed on that same frame.
  std::size_t before = warmKinds();
  // Ten frames leave room for eight kinds at no more than one a frame; the total is checked after
  // the loop.
  for (int frame = 0; frame < 10; ++frame) {
    test.step();
    const std::size_t now = warmKinds();
    EXPECT_LE(now, before + 1) << "frame " << frame;
    before = now;
  }
  EXPECT_EQ(before, kinds.size());
  EXPECT_TRUE(pool.activeBlocks.empty());
  PooledBlock* square = pool.poolQueueForType(BlockType::square).front();
  EXPECT_EQ(square->name(), "square_0");
  EXPECT_FALSE(square->objectActive());
  // Parked blocks hang under the playfield object, so its children must match the number of blocks
  // the pool says it made.
  EXPECT_EQ(playfield->transform()->childCount(), static_cast<std::size_t>(pool.blockCount));
}

TEST_F(BoardComponentsTest, WithoutAFactoryTheBooterStallsTheChain) {
  auto* booter = GameObject::create("ProceduralLevelFactoryBooter")->addComponent<ProceduralLevelFactoryBooter>();
  booter->bootstrap(completion());
  // The completion must stay uncalled, because calling it would let the boot go on without a
  // board.
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(test.log().contains("[ProceduralLevelFactoryBooter] Cannot find ProceduralLevelFactory to boot it."));
}

}  // namespace
}  // namespace carom
