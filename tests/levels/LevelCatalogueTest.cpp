/*
 * Exercises LevelController from configuration lines to lookups: levels found by number, revision
 * and map, event levels borrowed from other events, worlds sorted and linked to levels, and baked
 * levels loaded from the content folder on demand. The first test builds the real boot chain over
 * the shipped configuration; the others boot a catalogue through the fixture and feed it lines
 * with run(). Several checks compare pointers, because whether a lookup returns the stored record
 * or a new one is part of the behaviour. Environment keys and the installed neighbour change the
 * answers, so their place before or after a lookup matters.
 */
#include <gtest/gtest.h>

#include "app/SceneParts.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/boot/BootController.h"
#include "engine/commands/ConfigurationController.h"
#include "engine/commands/ConfigurationControllerBooter.h"
#include "levels/catalogue/LevelControllerBooter.h"
#include "tests/levels/LevelTestScene.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// Writes a version 3 line in which only id, map and objective vary. The fixed fields give scores
// 100, 200 and 300 for the first three stars, 20 moves for the third and one level set, which is
// enough for a usable level.
std::string levelLine(const std::string& id, const std::string& map, const std::string& objective = "clearall") {
  return "_dlv3\t" + id + "\t" + map + "\t" + objective +
         "\t100\t200\t20\t300\t0\t0\t0\t0\t3\t3\t1\t0\t0\tdefault\tw1_basic\n";
}

// Events whose levels come from another event, as the events controller would answer.
class BorrowingEvents : public LevelNeighbours {
 public:
  // No entry means that the event borrows nothing. An event may also name itself, which marks it
  // as the owner of its levels.
  std::optional<std::string> eventIdForLevelConfig(std::string_view mapId) const override {
    const auto found = sources.find(std::string(mapId));
    if (found == sources.end()) return std::nullopt;
    return found->second;
  }
  // Borrowing event to source event. It is read at each call, so a test can replace it after the
  // catalogue has booted.
  std::map<std::string, std::string> sources;
};

class LevelCatalogueTest : public LevelTestScene {};

TEST_F(LevelCatalogueTest, ShippedCatalogueBootsAndAnswersLookups) {
  auto* configuration = GameObject::create("ConfigurationController")->addComponent<ConfigurationController>();
  configuration->loadRawConfig(configurationScript(gameConfigurationFiles(), "test"));

  GameObject::create("LevelController")->addComponent<DifficultyController>();
  auto* catalogue = findObjectOfType<DifficultyController>()->gameObject()->addComponent<LevelController>();
  auto* boot = GameObject::create("Boot")->addComponent<BootController>();
  auto* levelBooter = GameObject::create("LevelControllerBooter")->addComponent<LevelControllerBooter>();
  levelBooter->needsCompletion = true;
  auto* configBooter =
      GameObject::create("ConfigurationControllerBooter")->addComponent<ConfigurationControllerBooter>();
  boot->bootChain = {Ref<BootableComponent>(levelBooter), Ref<BootableComponent>(configBooter)};
  boot->bootLoadDidComplete();
  // The chain control may still be null in the first frames, so it is tested before use. The
  // assert keeps the lookups below from running on a half-booted catalogue.
  ASSERT_TRUE(game.stepUntil([&] { return boot->chainControl && boot->chainControl->finished(); }, 20));

  EXPECT_TRUE(catalogue->hasBooted());
  EXPECT_FALSE(game.log().contains("Command Failed"));
  const std::vector<LevelController::WorldRef> worlds = catalogue->sortedWorlds();
  ASSERT_GE(worlds.size(), 3u);
  // Indexed by the value of the objective mode, so a new mode beyond these six needs a larger
  // array.
  int objectives[6] = {};
  // Starts below zero so that a first world whose offsets add up to 0 still passes the comparison.
  int previousWorldHP = -1;
  for (const auto& world : worlds) {
    EXPECT_GE(world->totalLevels(), 20) << world->worldID;
    int worldHP = 0;
    // Both ends are included and each number must resolve, so a gap in a world's range stops the
    // test at the missing level.
    for (int n = world->startLevel; n <= world->endLevel; ++n) {
      const auto level = catalogue->levelWithNumber(n, std::nullopt, "main");
      ASSERT_TRUE(level) << n;
      EXPECT_EQ(level->world, world) << n;
      EXPECT_FALSE(level->levelSets.empty()) << n;
      EXPECT_GT(level->rowsToStar(3), 0) << n;
      EXPECT_LT(level->scoreNeededForStar(1), level->scoreNeededForStar(3)) << n;
      // Clearing everything needs no target count; the other objectives could not be met without
      // one.
      if (level->objectiveMode != LevelObjectiveMode::clearAll) {
        EXPECT_GT(level->objectiveCount, 0) << n;
      }
      ++objectives[static_cast<int>(level->objectiveMode)];
      worldHP += level->baseHPOffset;
    }
    // Each world is harder than the one before it.
    EXPECT_GT(worldHP, previousWorldHP) << world->worldID;
    previousWorldHP = worldHP;
  }
  EXPECT_GT(objectives[static_cast<int>(LevelObjectiveMode::clearAll)], 0);
  EXPECT_GT(objectives[static_cast<int>(LevelObjectiveMode::gems)], 0);
  EXPECT_EQ(catalogue->worldForLevelNumber(25), catalogue->worldWithID(worlds[1]->worldID));
  // An empty revision and an empty map mean the plain main-map level, the same record that the
  // bare name finds.
  EXPECT_EQ(catalogue->levelWithName("20"), catalogue->levelWithNumber(20, "", ""));
}

TEST_F(LevelCatalogueTest, CompoundIdsFindRevisionsAndEventLevelsOnlyWithTheKey) {
  LevelController* catalogue = bootCatalogue();
  // These lines are stored under the ids "12", "12b" and "ev_12b".
  run(levelLine("12", "main") + levelLine("12b", "main") + levelLine("12b", "ev"));
  // Without the key the revision and the map are both ignored, so each request falls back to plain
  // "12".
  EXPECT_EQ(catalogue->levelWithNumber(12, "b", "main")->itemID, "12");
  EXPECT_EQ(catalogue->levelWithNumber(12, "b", "ev")->itemID, "12");
  setKey("analytics use compound levelID", "true");
  EXPECT_EQ(catalogue->levelWithNumber(12, "b", "main")->itemID, "12b");
  EXPECT_EQ(catalogue->levelWithNumber(12, "b", "ev")->itemID, "ev_12b");
  EXPECT_EQ(catalogue->levelWithNumber(12, std::nullopt, std::nullopt)->itemID, "12");
  // Numbers start at 1; 0 finds nothing.
  EXPECT_EQ(catalogue->levelWithNumber(0, std::nullopt, "main"), nullptr);
}

TEST_F(LevelCatalogueTest, BorrowedEventLevelIsACopyThatLeavesItsSourceAlone) {
  auto events = std::make_shared<BorrowingEvents>();
  // "summer" leads to "spring", and "spring" names itself, which ends the search there.
  events->sources = {{"summer", "spring"}, {"spring", "spring"}};
  const SlotHandle eventsSlot = LevelNeighbours::install(*events);
  setKey("analytics use compound levelID", "true");
  LevelController* catalogue = bootCatalogue();
  run(levelLine("1", "main") + levelLine("4", "spring", "gems"));

  const auto source = catalogue->levelWithName("spring_4");
  const auto copy = catalogue->levelWithNumber(4, std::nullopt, "summer");
  ASSERT_TRUE(copy);
  // The borrowed level must be a separate record, since it takes the id and map of the borrowing
  // event. Changing the shared record would move spring's own level to summer.
  EXPECT_NE(copy, source);
  EXPECT_EQ(copy->itemID, "summer_4");
  EXPECT_EQ(copy->objectiveMode, LevelObjectiveMode::gems);
  EXPECT_EQ(source->mapId, "spring");
  // The copy is kept after the first request, so later lookups return the same object.
  EXPECT_EQ(catalogue->levelWithNumber(4, std::nullopt, "summer"), copy);
  EXPECT_EQ(catalogue->levelWithNumber(5, std::nullopt, "summer"), nullptr);

  // Each event now points at the other. The lookup has to notice the ring, log it and give up
  // instead of following it forever.
  events->sources = {{"left", "right"}, {"right", "left"}};
  EXPECT_EQ(catalogue->levelWithNumber(4, std::nullopt, "left"), nullptr);
  EXPECT_TRUE(game.log().contains("[LevelController] Events borrow each other's levels: left"));

  // The editor's placeholder is a copy of level 1; level 1 stays on the main map.
  const auto placeholder = catalogue->generatePlaceholderLevel(9, "", "summer");
  ASSERT_TRUE(placeholder);
  EXPECT_EQ(placeholder->itemID, "summer_9");
  // The number comes from the request, not from level 1, which supplied the rest.
  EXPECT_EQ(placeholder->levelNumber, 9);
  EXPECT_TRUE(catalogue->levelWithName("1")->isMainMap());
}

TEST_F(LevelCatalogueTest, WorldsSortAndLinkAndAMissingWorldIsNoCrash) {
  LevelController* catalogue = bootCatalogue();
  run(levelLine("5", "main") + levelLine("50", "main"));
  // Completing the boot without worlds is allowed: it logs the problem and leaves the levels with
  // no world.
  catalogue->bootstrapDidComplete();
  ASSERT_TRUE(catalogue->hasBooted());
  EXPECT_TRUE(game.log().contains("[LevelController] No worlds are defined"));
  EXPECT_EQ(catalogue->levelWithName("5")->world, nullptr);
  EXPECT_EQ(catalogue->worldForLevelNumber(5), nullptr);
  EXPECT_EQ(catalogue->currentWorld(), nullptr);

  // "long" and "short" both start at 1, so the end decides and "short" (1 to 10) sorts before
  // "long" (1 to 30). "later" starts at 11 and comes last. The list of ids keeps the order of
  // definition instead.
  run("_dw\tlong\t1\t30\ta\tb\tc\n_dw\tshort\t1\t10\ta\tb\tc\n_dw\tlater\t11\t20\ta\tb\tc\n");
  const auto worlds = catalogue->sortedWorlds();
  ASSERT_EQ(worlds.size(), 3u);
  EXPECT_EQ(worlds[0]->worldID, "short");
  EXPECT_EQ(worlds[1]->worldID, "long");
  EXPECT_EQ(worlds[2]->worldID, "later");
  EXPECT_EQ(catalogue->allWorldIDs(), (std::vector<std::string>{"long", "short", "later"}));
  LocalizedTextLookup::setSource([](std::string_view key) { return key == "short" ? "The Short Way" : ""; });
  EXPECT_EQ(worlds[0]->localizedTitle(), "The Short Way");
  LocalizedTextLookup::setSource(nullptr);
  EXPECT_EQ(worlds[0]->localizedTitle(), "short") << "without a language the id answers";

  // After boot a new level is linked at once, to the first sorted world that holds it.
  run(levelLine("15", "main") + levelLine("35", "main"));
  EXPECT_EQ(catalogue->levelWithName("15")->world->worldID, "long");
  // Level 35 lies outside all three ranges and falls back to the first sorted world.
  EXPECT_EQ(catalogue->levelWithName("35")->world->worldID, "short");
  // Level 50 was defined before there were worlds. Adding worlds after the boot does not link
  // older levels, so it does not even get the fallback that 35 got.
  EXPECT_EQ(catalogue->levelWithName("50")->world, nullptr);
  EXPECT_EQ(catalogue->worldWithID("nowhere"), nullptr);
  EXPECT_TRUE(game.log().contains("[LevelController] Failed to find world with ID: nowhere"));
}

TEST_F(LevelCatalogueTest, BadLevelLinesFailWithoutTouchingTheCatalogue) {
  LevelController* catalogue = bootCatalogue();
  // A level and a world without fields, and a boost for a level that does not exist. Each must
  // fail by itself and leave no partly filled record.
  run("_dlv3\n_dw\n_brec\t404\tbomb\n");
  EXPECT_EQ(game.log().count("Command Failed"), 3);
  EXPECT_TRUE(catalogue->allWorldIDs().empty());
  EXPECT_TRUE(catalogue->allLevels().empty());
}

TEST_F(LevelCatalogueTest, BakedLevelsRunOnlyLevelDataAndOnlyUnderSafeNames) {
  Files::setContentFolder(fs::path(CAROM_FIXTURES) / "levels");
  LevelController* catalogue = bootCatalogue();

  // No line defines 77 here; it is found in the fixture folder set above.
  EXPECT_TRUE(catalogue->levelWithNameExists("77"));
  const auto baked = catalogue->levelWithName("77");
  ASSERT_TRUE(baked);
  EXPECT_EQ(baked->objectiveMode, LevelObjectiveMode::gems);
  EXPECT_TRUE(catalogue->isLevelHard("77"));
  // The fallback "no" must come back, which shows that loading the level did not set this key.
  EXPECT_EQ(EnvironmentController::instance().stringForKey("baked level sneaked in", "no"), "no");
  // Its boost line asked for the level it was still loading: refused, not loaded again.
  EXPECT_TRUE(game.log().contains("Command Failed"));
  EXPECT_EQ(catalogue->levelWithName("77"), baked);

  // Names with a slash, a parent folder or a blank, and the empty name, are refused by both the
  // existence test and the lookup.
  for (const char* name : {"sub/evil", "../77", "7 7", ""}) {
    EXPECT_FALSE(catalogue->levelWithNameExists(name)) << name;
    EXPECT_EQ(catalogue->levelWithName(name), nullptr) << name;
  }
  // The name is acceptable but has no resource, so the lookup gives null and logs the failure.
  EXPECT_EQ(catalogue->levelWithName("78"), nullptr);
  EXPECT_TRUE(game.log().contains("[LevelController] Failed to load level with ID: '78'"));

  // A removed name goes back to the baked resource, while the old record stays listed.
  catalogue->removeLevelWithName("77");
  EXPECT_EQ(catalogue->allLevels().size(), 1u);
  const auto reloaded = catalogue->levelWithName("77");
  ASSERT_TRUE(reloaded);
  // A different object shows that the level was read again and not taken from the old record.
  EXPECT_NE(reloaded, baked);
}

TEST_F(LevelCatalogueTest, RevisionsAndIdComponents) {
  Files::setContentFolder(fs::path(CAROM_FIXTURES) / "levels");
  LevelController* catalogue = bootCatalogue();
  run(levelLine("12", "main") + levelLine("12c", "main") + levelLine("20", "main") + levelLine("20b", "main"));
  // The base level is listed as "12" and the revisions by letter. Only 12 and 12c are defined
  // above, so "a" comes from the content folder.
  EXPECT_EQ(catalogue->existingRevisionsForLevel("12b"), (std::vector<std::string>{"12", "a", "c"}));
  EXPECT_EQ(catalogue->nextAvailableRevision("12"), std::nullopt);
  // The letter after the highest one in use is offered, so 20 with only "b" gives "c" although "a"
  // is free. A level that does not exist yet starts at "a".
  EXPECT_EQ(catalogue->nextAvailableRevision("20"), "c");
  EXPECT_EQ(catalogue->nextAvailableRevision("30"), "a");
  EXPECT_TRUE(catalogue->levelHasRevisions(*catalogue->levelWithName("20b")));

  EXPECT_EQ(LevelController::numberComponentOfID("e_12c"), 12);
  // An id without a map part gives no value here, not "main", so callers have to handle the main
  // map themselves.
  EXPECT_EQ(LevelController::mapComponentOfID("12c"), std::nullopt);
  EXPECT_EQ(LevelController::mapComponentOfID("e_12c"), "e");
  EXPECT_EQ(LevelController::configIDComponentsOfID("e_12c"), "12c");
  EXPECT_EQ(LevelController::baseComponentsOfID("12c"), "12");
  EXPECT_EQ(LevelController::revisionComponentOfID("12c"), "c");
  EXPECT_EQ(LevelController::revisionComponentOfID("12"), std::nullopt);
  EXPECT_TRUE(LevelController::isMainMap("MAIN"));
  EXPECT_FALSE(LevelController::isMainMap("e"));
}

}  // namespace
}  // namespace carom
