/*
 * Follows map chests from their config line to the opened reward and the saved mark. Definitions
 * reach the narrative controller through run() or defineMapChest(), lookups go by level and map,
 * and tryAwardChestForLevel() pays through a recording reveal. A chest's id doubles as the player
 * state key that marks it opened, and that key is what the tests on refused ids, repeat openings,
 * level locks and restarts turn on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/commands/Command.h"
#include "meta/map/MapController.h"
#include "meta/map/MapEvents.h"
#include "meta/narrative/MapChestMeta.h"
#include "meta/narrative/NarrativeChestHolder.h"
#include "meta/narrative/NarrativeController.h"
#include "platform/log/Log.h"
#include "tests/economy/catalogue/StoreFixture.h"
#include "tests/levels/LevelTestScene.h"
#include "tests/meta/narrative/NarrativeTestNeighbours.h"

namespace carom {
namespace {

// An event running on its own map.
class RunningEvent : public MapEvents {
 public:
  std::optional<std::string> currentEventId() override { return eventId; }
  // Left empty, this reports that no event is running.
  std::optional<std::string> eventId;
};

class MapChestTest : public LevelTestScene {
 protected:
  void SetUp() override {
    LevelTestScene::SetUp();
    narrative = GameObject::create("NarrativeController")->addComponent<NarrativeController>();
    narrative->bootstrap();
  }

  NarrativeController* narrative = nullptr;
  testing::RecordingReveal reveal;
};

// Builds the command without running it, so a test can read a chest from a line while the
// controller stays untouched.
Command line(const std::string& text) { return Command(text, false, true, true); }

TEST_F(MapChestTest, AChestLineReadsItsIdLevelCoinsAndOtherRewardsOnTheMainMap) {
  struct Case {
    const char* text;
    const char* id;
    int level;
    int coins;
    const char* rewards;
  };
  // The words none and na and a missing last field all give empty rewards. A level that is not a
  // number, such as four, reads as 0 rather than failing, and several rewards stay together as one
  // unsplit string.
  const Case cases[] = {
      {"defineMapChest\tchest_12\t12\t50\tnone", "chest_12", 12, 50, ""},
      {"defineMapChest\tchest_12\t12\t50", "chest_12", 12, 50, ""},
      {"defineMapChest\tchest_3\t3\t0\tna", "chest_3", 3, 0, ""},
      {"defineMapChest\tchest_4\tfour\t10\tbomb freeze:2", "chest_4", 0, 10, "bomb freeze:2"},
  };
  for (const Case& c : cases) {
    const MapChestMeta chest(line(c.text), "");
    EXPECT_EQ(chest.chestID, c.id) << c.text;
    EXPECT_EQ(chest.levelNumber, c.level) << c.text;
    EXPECT_EQ(chest.coinsToAward, c.coins) << c.text;
    EXPECT_EQ(chest.otherRewards, c.rewards) << c.text;
    EXPECT_EQ(chest.mapID, "") << c.text;
  }
  run("defineMapChest\tchest_12\t12\t50\tnone");
  const NarrativeChestHolder* holder = narrative->mapChestForLevel(12, std::nullopt);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->localizationKey, "chest_12");
  EXPECT_EQ(holder->coinCount(), 50);
  // The chest was defined for the main map, so asking for the same level on an event map finds
  // nothing.
  EXPECT_EQ(narrative->mapChestForLevel(12, std::string("springfair")), nullptr);
}

TEST_F(MapChestTest, AChestIdThatNamesOneOfTheGamesOwnStateKeysIsRefusedWithALogLine) {
  // Opening a chest writes its id as a player key. An id that is already a game key would make the
  // chest look opened and mix its mark with other state; narrativeChat-level-4, for example, has
  // the form of a chat's seen mark. An empty id is refused as well.
  for (const char* id : {"lvlctr", "NCCO", "evco", "em_springfair", "narrativeChat-level-4", "hj_przclm", "iaptx", ""}) {
    // A fresh capture for each id means that every refusal has to write its own log line.
    Log::Capture log;
    EXPECT_FALSE(narrative->defineMapChest(MapChestMeta(id, 5, "", 10, ""))) << id;
    EXPECT_TRUE(log.contains("Refused the map chest")) << id;
  }
  EXPECT_EQ(narrative->mapChests.Count(), 0u);
  EXPECT_TRUE(narrative->defineMapChest(MapChestMeta("chest_event_springfair_10", 10, "springfair", 0, "bomb")));
}

TEST_F(MapChestTest, ADefinitionUnderAnExistingIdReplacesItAndEveryLookupFillsTheOneSharedHolder) {
  // The command name works with either first letter, and ids match without regard to case, so
  // CHEST_A replaces chest_a and two chests remain.
  run("defineMapChest\tchest_a\t3\t10\nDefineMapChest\tchest_b\t5\t20\ndefineMapChest\tCHEST_A\t4\t30");
  ASSERT_EQ(narrative->mapChests.Count(), 2u);
  // The replacement goes to the end of the list, behind chest_b. The old level 3 entry is gone,
  // which the next lookup confirms.
  EXPECT_EQ(narrative->mapChests[1]->levelNumber, 4);
  EXPECT_EQ(narrative->mapChestForLevel(3, std::nullopt), nullptr);
  NarrativeChestHolder* first = narrative->mapChestForLevel(4, std::nullopt);
  NarrativeChestHolder* second = narrative->mapChestForLevel(5, std::nullopt);
  // Both lookups return the same object, refilled by the second, so first now describes chest_b
  // with 20 coins. Callers must read what they need before looking up another chest.
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->coinCount(), 20);
}

TEST_F(MapChestTest, OpeningPaysCoinsThenTheOtherRewardsOnceAndAChestWithoutRewardsOnlyMarksItself) {
  run("defineMapChest\tchest_8\t8\t100\tbomb freeze\ndefineMapChest\tchest_9\t9\t0\tnone");
  int completions = 0;
  EXPECT_TRUE(NarrativeController::tryAwardChestForLevel(8, [&] { ++completions; }));
  EXPECT_EQ(reveal.reveals, std::vector<std::string>{"chest_8 coins:100 bomb freeze"});
  EXPECT_EQ(completions, 1);
  // A second opening of level 8 and a level without a chest both return false. The later count of
  // completions shows that neither ran its callback.
  EXPECT_FALSE(NarrativeController::tryAwardChestForLevel(8, [&] { ++completions; }));
  EXPECT_FALSE(NarrativeController::tryAwardChestForLevel(7, [&] { ++completions; }));

  Log::Capture log;
  // With 0 coins and no other rewards there is nothing to reveal, so the call returns false and
  // never runs the callback. The chest is still marked as opened, so it does not stay pending.
  EXPECT_FALSE(NarrativeController::tryAwardChestForLevel(9, [&] { ++completions; }));
  EXPECT_TRUE(log.contains("Map chest for level '9' has no reward set in config"));
  EXPECT_TRUE(GameStateController::playerKeyExists("chest_9"));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(reveal.reveals.size(), 1u);
}

TEST_F(MapChestTest, OnAnEventMapTheBaseRewardsFollowTheCoinsAndTheBoxIsTheEventChest) {
  struct BoxReveal : ChestReveal {
    // The struct installs itself as the reveal in place of the fixture's recorder, because this
    // test needs the reward list and the box type separately.
    SlotHandle slot{install(*this)};
    void showChestOpen(const std::vector<std::string>& given, std::string_view, BoxType shownBox,
                       std::function<void()>) override {
      rewards = given;
      box = shownBox;
    }
    std::vector<std::string> rewards;
    BoxType box = BoxType::standard;
  } boxReveal;
  RunningEvent event;
  event.eventId = "springfair";
  // The handle is declared after the event, so C++ destroys it first and the slot is released
  // while the event still exists.
  const SlotHandle eventSlot = MapEvents::install(event);
  MapController* map = GameObject::create("Map")->addComponent<MapController>();
  map->inEventMode = true;
  setKey(NarrativeController::kEventBaseRewardsKey, "coins:20 freeze");
  narrative->defineMapChest(MapChestMeta("chest_event_springfair_6", 6, "springfair", 50, "bomb"));

  EXPECT_EQ(narrative->mapChestForLevel(6, std::nullopt), nullptr);
  ASSERT_TRUE(NarrativeController::tryAwardChestForLevel(6, {}));
  // The order is the chest's own coins, then the event's base rewards, then the chest's other
  // rewards. The two coin entries, 50 and 20, stay separate instead of being summed.
  EXPECT_EQ(boxReveal.rewards, (std::vector<std::string>{"coins:50", "coins:20", "freeze", "bomb"}));
  EXPECT_EQ(boxReveal.box, BoxType::eventChest);
}

TEST_F(MapChestTest, TheLevelAfterAnUnopenedChestWaitsForItAndTheOpeningSurvivesARestart) {
  NarrativeTestNeighbours neighbours;
  const SlotHandle neighboursSlot = LevelNeighbours::install(neighbours);
  const std::string chests = "defineMapChest\tchest_2\t2\t40\tbomb";
  run(chests);
  LevelController* catalogue = bootCatalogue();
  for (const char* id : {"1", "2", "3"})
    run("_dlv3\t" + std::string(id) + "\tmain\tclearall\t100\t200\t20\t300\t0\t0\t0\t0\t3\t3\t1\t0\t0\tdefault\tw1_basic");
  catalogue->bootstrapDidComplete();
  for (const char* id : {"1", "2"}) catalogue->levelWasCompleted(catalogue->levelWithName(id), 100);
  // Level 1 has no chest, so completing it is enough to open level 2. Level 2 has an unopened
  // chest, so level 3 stays locked although level 2 is complete.
  EXPECT_TRUE(catalogue->levelIsUnlocked(2, std::nullopt));
  EXPECT_FALSE(catalogue->levelIsUnlocked(3, std::nullopt));

  ASSERT_TRUE(NarrativeController::tryAwardChestForLevel(2, {}));
  EXPECT_TRUE(catalogue->levelIsUnlocked(3, std::nullopt));

  catalogue = restart();
  EXPECT_TRUE(GameStateController::playerKeyExists("chest_2"));
  // The saved key alone blocks this opening. The same call succeeds once clearState() has removed
  // the key, so the chest's definition is still in place here.
  EXPECT_FALSE(NarrativeController::tryAwardChestForLevel(2, {}));
  EXPECT_EQ(reveal.reveals.size(), 1u);

  narrative->clearState();
  EXPECT_FALSE(GameStateController::playerKeyExists("chest_2"));
  EXPECT_TRUE(NarrativeController::tryAwardChestForLevel(2, {}));
}

}  // namespace
}  // namespace carom
