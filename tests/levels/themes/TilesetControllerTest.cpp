/*
 * Checks how tilesets and themes are chosen by name, loaded, cached and replaced by defaults. Some
 * tests run on the shipped art, which needs steps of the game before it is ready; the others use
 * an in-memory source that answers at once and counts its loads. The controller's static calls act
 * on the component a test has just created, so a controller with its source must be in place
 * before a theme or tileset is set. Misses are checked twice, by the default that takes over and
 * by the logged complaint.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/assets/AssetProxy.h"
#include "engine/commands/Command.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/catalogue/WorldMeta.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/rows/BlockSetMeta.h"
#include "levels/rows/SpecificRowMeta.h"
#include "levels/themes/ThemeProxySource.h"
#include "levels/themes/TilesetController.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// Themes held in memory, counting loads; the tileset list can fail a given number of times first.
class CountingSource : public ThemeContentSource {
 public:
  void loadTilesets(std::function<void(std::optional<Tilesets>)> completion) override {
    ++tilesetLoads;
    // A failure is reported by an empty optional through the same callback, which lets a test set
    // how many attempts go wrong before one succeeds.
    if (failuresLeft > 0) {
      --failuresLeft;
      completion(std::nullopt);
      return;
    }
    auto plain = std::make_shared<PlayfieldTileset>();
    completion(Tilesets{plain});
  }
  // This list decides which themes count as known. loadTheme answers any name, so an unknown one
  // has to be turned away before it gets there.
  std::vector<std::string> themeNames() override { return {"Forest"}; }
  void loadTheme(std::string_view name, std::function<void(std::shared_ptr<PlayfieldTheme>)> completion) override {
    ++themeLoads;
    auto theme = std::make_shared<PlayfieldTheme>();
    theme->name = std::string(name);
    completion(theme);
  }
  // The same object is returned on every call, so a test can compare pointers to see that the
  // default was used.
  std::shared_ptr<PlayfieldTheme> defaultTheme() override { return fallback; }

  int failuresLeft = 0;
  int tilesetLoads = 0;
  int themeLoads = 0;
  std::shared_ptr<PlayfieldTheme> fallback = std::make_shared<PlayfieldTheme>();
};

class TilesetControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  void TearDown() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  // The controller takes ownership of the source. Tests that want the counters keep a plain
  // pointer, taken before the move.
  TilesetController* controllerWith(std::unique_ptr<ThemeContentSource> source) {
    auto* controller = GameObject::create("Tilesets")->addComponent<TilesetController>();
    controller->setContentSource(std::move(source));
    return controller;
  }

  // Declared ahead of the watcher, so the game exists when that object is created.
  TestGame test;
  GameObject* watcher = GameObject::create("Watcher");
  int themeChanges = 0;
};

TEST_F(TilesetControllerTest, ShippedTilesetsInheritAndRotate) {
  GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  AssetProxy::clearCaches();
  auto* controller = controllerWith(ThemeProxySource::shipped());
  // A lookup before the tilesets have arrived gives null and does not wait.
  EXPECT_EQ(TilesetController::tileForType(BlockType::square), nullptr);  // still loading
  ASSERT_TRUE(test.stepUntil([&] { return controller->hasBootstrapped; }, 60));
  TilesetController::setTileset("forest");
  ASSERT_EQ(controller->tilesets.size(), 2u);
  EXPECT_EQ(controller->currentTileset->tileType, TilesetType::forestTiles);

  const TilesetMeta* square = TilesetController::tileForType(BlockType::square);
  const TilesetMeta* crate = TilesetController::tileForType(BlockType::ballCrate);
  const TilesetMeta* angle = TilesetController::tileForType(BlockType::angle);
  ASSERT_TRUE(square && crate && angle);
  EXPECT_EQ(square->svgForRotation(0)->name, "theme-art-forest/square");
  // The forest set has no crate of its own, so the drawing comes from the default set.
  EXPECT_EQ(crate->svgForRotation(0)->name, "theme-art-default/ballcrate");  // inherited
  EXPECT_FALSE(square->canRotate);
  EXPECT_TRUE(angle->canRotate);
  // Angles are brought into a full turn first: -90 is looked up as 270.
  EXPECT_EQ(angle->svgForRotation(-90)->name, "theme-art-forest/angle_270");
  // An angle without a drawing gives null, not the nearest one.
  EXPECT_EQ(angle->svgForRotation(45), nullptr);
  EXPECT_NE(square->svgForRotation(0)->svgText.find("<svg"), std::string::npos);

  // The name matches no loaded tileset, so the default one becomes current.
  TilesetController::setTileset("underwaterTiles");
  EXPECT_EQ(controller->currentTileset, controller->defaultTiles());
  EXPECT_EQ(TilesetController::tileForType(BlockType::none), nullptr);
  EXPECT_TRUE(test.log().contains("[TilesetController] Failed to find default tileset for block type: none"));

  // A rotatable kind writes its angle into a hand-made cell.
  EXPECT_EQ(
      SpecificRowMeta::configForBlock(BlockType::angle, BlockType::none, BlockTreasureType::none, 270.0f, 0, nullptr),
      "angle:270");
}

TEST_F(TilesetControllerTest, EveryShippedWorldHasItsThemeAndTiles) {
  GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  AssetProxy::clearCaches();
  auto* controller = controllerWith(ThemeProxySource::shipped());
  const auto levels = Files::readText(CAROM_ASSETS "/config/levels.txt");
  ASSERT_TRUE(levels);
  std::istringstream lines(*levels);
  int worlds = 0;
  for (std::string text; std::getline(lines, text);) {
    const Command line(text, true, true, false);
    if (line.commandName() != "_dw") continue;
    ++worlds;
    // On a world line argument 6 is the theme and argument 5 the tileset.
    const std::string theme(*line[6]);
    TilesetController::setTheme(theme);
    // The theme arrives some steps later, and until then the previous one may still be current, so
    // the name is awaited and not just any theme.
    ASSERT_TRUE(test.stepUntil([&] { return controller->currentTheme && controller->currentTheme->name == theme; }, 60))
        << theme;
    EXPECT_NE(controller->currentTheme->svgAsset, nullptr) << theme;
    EXPECT_NE(controller->currentTheme->backdropCutoutFrame, nullptr) << theme;
    TilesetController::setTileset(*line[5]);
    EXPECT_NE(TilesetController::tileForType(BlockType::square), nullptr) << *line[5];
  }
  // Without a minimum, a file with no world lines would pass.
  EXPECT_GE(worlds, 3);
  // An unknown theme falls back to the default and leaves this message, which would betray a
  // misspelt name.
  EXPECT_FALSE(test.log().contains("failed to find theme"));
}

TEST_F(TilesetControllerTest, EveryKindTheShippedBlockSetsDrawHasADefaultTile) {
  GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  AssetProxy::clearCaches();
  auto* controller = controllerWith(ThemeProxySource::shipped());
  controller->bootstrap();
  ASSERT_TRUE(test.stepUntil([&] { return controller->hasBootstrapped; }, 60));
  TilesetController::setTileset("default");
  const auto rows = Files::readText(CAROM_ASSETS "/config/rows.txt");
  ASSERT_TRUE(rows);
  std::istringstream lines(*rows);
  int sets = 0;
  for (std::string text; std::getline(lines, text);) {
    const Command line(text, true, true, false);
    if (line.commandName() != "_dbsv1") continue;
    ++sets;
    BlockSetMeta set(line);
    for (const std::string& kind : set.allTypeStrings()) {
      const BlockType type = BlockKinds::fastParseBlockType(kind, BlockType::none, false);
      // Kinds that cannot be parsed are left to the test of the shipped rows.
      if (type == BlockType::none) continue;
      const TilesetMeta* tile = TilesetController::tileForType(type);
      ASSERT_NE(tile, nullptr) << set.itemID << ": " << kind;
      // Having a tile is not enough: it must also have a drawing for the unrotated block.
      EXPECT_NE(tile->svgForRotation(0), nullptr) << kind;
    }
  }
  EXPECT_GE(sets, 10);
  EXPECT_FALSE(test.log().contains("Failed to find default tileset"));
}

TEST_F(TilesetControllerTest, TilesetNamesByTheirFirstLetters) {
  struct Case {
    const char* name;
    TilesetType type;
  };
  // A beginning of a name is enough, so "s" and "snow" both give the snow tiles. The fallback
  // passed below is the night tiles, which makes a real match easy to tell from a miss:
  // "underwatertiles" gets the fallback, while an empty name gives the default tiles.
  const Case cases[] = {
      {"snowtiles", TilesetType::snowTiles},  {"snow", TilesetType::snowTiles},
      {"s", TilesetType::snowTiles},          {"dessert", TilesetType::dessertTiles},
      {"default", TilesetType::defaultTiles}, {"food", TilesetType::foodTiles},
      {"forest", TilesetType::forestTiles},   {"fruit", TilesetType::fruitTiles},
      {"beach", TilesetType::beachTiles},     {"underwatertiles", TilesetType::nightTiles},
      {"", TilesetType::defaultTiles},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlayfieldTileset::fastParseTilesetType(c.name, TilesetType::nightTiles), c.type) << c.name;
  }
}

TEST_F(TilesetControllerTest, UnknownThemesFallBackToTheDefaultAndStillAnnounceTheChange) {
  auto source = std::make_unique<CountingSource>();
  auto* counting = source.get();
  auto* controller = controllerWith(std::move(source));
  // Counts announcements apart from loads, since a theme taken from the cache must still be
  // announced.
  NotificationServer::instance().addObserver(watcher, "ThemeDidChange", [this] { ++themeChanges; });

  TilesetController::setTheme("forest");
  // The name is matched without regard to case, and the theme keeps the spelling from the source's
  // list. No step is needed because this source answers at once.
  EXPECT_EQ(TilesetController::theme()->name, "Forest");
  TilesetController::setTheme("FOREST");
  EXPECT_EQ(counting->themeLoads, 1);  // answered from the cache
  EXPECT_EQ(themeChanges, 2);

  TilesetController::setTheme("moon");
  EXPECT_TRUE(test.log().contains("[TilesetController] themeWithKey() failed to find theme with name: moon"));
  EXPECT_EQ(controller->currentTheme, counting->fallback);
  // Falling back to the default is a change as well and is announced.
  EXPECT_EQ(themeChanges, 3);

  TilesetController::setTheme("");
  EXPECT_TRUE(test.log().contains("[TilesetController] themeWithKey() was called with a null or empty key"));
  // An empty name is refused before anything changes, so the count stays at 3.
  EXPECT_EQ(themeChanges, 3);
  controller->themeWithKey("forest", nullptr);
  EXPECT_TRUE(test.log().contains("[TilesetController] themeWithKey() was called with a null callback"));
  // The callback uses this fixture, so it is taken off the shared server before the fixture goes.
  NotificationServer::instance().removeObserver(watcher, "ThemeDidChange");
}

TEST_F(TilesetControllerTest, ALevelTakesTheLookOfItsWorld) {
  auto source = std::make_unique<CountingSource>();
  auto* counting = source.get();
  auto* controller = controllerWith(std::move(source));
  LevelMeta level;
  level.levelID = "7";
  // The world has an empty tileset name and the theme "forest", so one look comes from the default
  // and the other from a real name.
  level.world = std::make_shared<WorldMeta>("w1", 1, 20, "selfie", "", "forest", "music", "ambient");
  TilesetController::setTileset(level);  // an empty tileset name gives the default tiles
  EXPECT_EQ(controller->currentTileset, controller->defaultTiles());
  TilesetController::setTheme(level);
  EXPECT_EQ(controller->currentTheme->name, "Forest");

  level.world.reset();
  TilesetController::setTheme(level);
  EXPECT_TRUE(test.log().contains("[TilesetController] Level 7 has no world to take a theme from"));
  // Without a world the request ends at the complaint; the one load is that of the earlier call.
  EXPECT_EQ(counting->themeLoads, 1);
}

TEST_F(TilesetControllerTest, AFailedTilesetLoadIsRetriedHalfASecondLater) {
  auto source = std::make_unique<CountingSource>();
  auto* counting = source.get();
  // Two failures and one success make the three loads counted at the end.
  counting->failuresLeft = 2;
  auto* controller = controllerWith(std::move(source));
  controller->bootstrap();
  // A failed attempt does not end the bootstrap; it stays under way until a retry succeeds.
  EXPECT_TRUE(controller->isBootstrapping);
  EXPECT_EQ(test.log().count("[TilesetController] Received a null asset from tilesetHolder.LoadAssetAsync"), 1u);
  // Ten steps are too few for the retry to come due, so the count must still be 1. This shows that
  // a failure is not retried on the next step.
  test.step(10);
  EXPECT_EQ(counting->tilesetLoads, 1);
  // The limit must leave room for two waits, as the second attempt fails too.
  ASSERT_TRUE(test.stepUntil([&] { return controller->hasBootstrapped; }, 120));
  EXPECT_EQ(counting->tilesetLoads, 3);
  EXPECT_FALSE(controller->isBootstrapping);
}

}  // namespace
}  // namespace carom
