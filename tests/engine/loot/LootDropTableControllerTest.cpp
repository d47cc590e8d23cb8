/*
 * Drives the controller that keeps plain and chunked loot tables under names, both through direct
 * calls and through configuration command lines. Entries go in by name, draws and queries come
 * back as text or lists, and refusals are read from the captured log. The controller is a single
 * shared instance, so the fixture registers it anew before each test, which also empties its
 * tables. Logging is opened fully during a test because the messages are part of what is checked.
 */
#include "engine/loot/LootDropTableController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"
#include "platform/log/Log.h"
#include "tests/support/SeededDraws.h"

namespace carom {
namespace {

class LootDropTableControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    loot.registerConfigsMethods();
  }
  void TearDown() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  LootDropTableController& loot = LootDropTableController::instance();
  // Built before SetUp runs, so it also holds whatever registration logs. Tests that look at the
  // messages of one step clear it first.
  Log::Capture log;
};

TEST_F(LootDropTableControllerTest, NamesIgnoreCase) {
  loot.addLootEntry("Drops", "coin", 3);
  // Lands in the table made by the line above, since the two names differ only in case.
  loot.addLootEntry("drops", "gem", 1);
  const auto table = loot.tableWithName("DROPS");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->ToString(), "[\"coin\":3,\"gem\":1]");
  // Clearing removes the table itself, so a later lookup gives null and not an empty table.
  loot.clearLootTable("dRoPs");
  EXPECT_EQ(loot.tableWithName("drops"), nullptr);
}

TEST_F(LootDropTableControllerTest, LowAndBrokenEntriesAddNothingAndSayWhy) {
  struct Case {
    std::function<void()> add;
    std::vector<std::string> logs;
  };
  // Zero or negative points are refused. The value -99999 is reported as an error in its own right
  // and then again as a low entry, while a missing name or key is reported without the low entry
  // text being expected.
  const Case cases[] = {
      {[&] { loot.addLootEntry("drops", "gem", 0); }, {"Low Loot Entry: drops : gem : 0"}},
      {[&] { loot.addLootEntry("drops", "gem", -99999); },
       {"the points are in error", "Low Loot Entry: drops : gem : -99999"}},
      {[&] { loot.addLootEntry(std::nullopt, "gem", 5); }, {"the tableName is NULL"}},
      {[&] { loot.addLootEntry("drops", std::nullopt, 5); }, {"the lootKey is NULL"}},
      {[&] { loot.addChunkedLootEntry("tiers", 10, "gem", -2); }, {"Low Loot Entry: tiers : gem : 10 : -2"}},
      {[&] { loot.addChunkedLootEntry("tiers", 10, "gem", -99999); },
       {"the points is in error", "Low Loot Entry: tiers : gem : 10 : -99999"}},
      {[&] { loot.addChunkedLootEntry(std::nullopt, -99999, std::nullopt, 1); },
       {"the tableName is NULL", "the chunkValue is in error", "the lootKey is NULL"}},
  };
  for (const auto& c : cases) {
    log.clear();
    c.add();
    for (const auto& text : c.logs) EXPECT_TRUE(log.contains(text)) << text;
  }
  // Refused entries must not leave an empty table behind, as an empty table answers differently
  // from an unknown one.
  EXPECT_EQ(loot.tableWithName("drops"), nullptr);
  EXPECT_EQ(loot.dropChunkedLoot("tiers", 10), "none");
}

TEST_F(LootDropTableControllerTest, UnknownNamesAnswerNoneButEmptyTablesAnswerEmpty) {
  struct Case {
    std::function<std::string()> ask;
    std::string answer;
    std::vector<std::string> logs;
  };
  // These two helpers turn flags and optional lists into text, so that one case type can hold
  // questions with different result types.
  const auto yes = [](bool b) { return std::string(b ? "true" : "false"); };
  const auto none = [](const auto& list) { return std::string(list ? "list" : "null"); };
  const Case cases[] = {
      {[&] { return loot.dropLoot("ghost"); }, "none", {"syntax error. no table entries for table: ghost"}},
      {[&] { return loot.dropLootFromBag("ghost"); }, "none", {"syntax error. no table entries for loot bag: ghost"}},
      {[&] { return yes(loot.lootBagIsEmpty("ghost")); }, "true", {"syntax error. no table entries for loot bag: ghost"}},
      {[&] { return none(loot.allLootInTable("ghost")); }, "null", {"syntax error. no table entries for table: ghost"}},
      {[&] { return none(loot.remainingLootInBag("ghost")); }, "null",
       {"syntax error. no table entries for table: ghost"}},
      {[&] { loot.resetBag("ghost"); return std::string(); }, "", {"syntax error. no table entries for bag: ghost"}},
      {[&] { loot.removeEntriesFromLootBag("ghost", {"a"}); return std::string(); }, "",
       {"syntax error. no table entries for loot bag: ghost"}},
      {[&] { return loot.dropChunkedLoot("ghost", 3); }, "none",
       {"syntax error. no table entries for chunked table: ghost", "There is no chunked table for ghost"}},
      {[&] { return loot.dropChunkedLootFromBag("ghost", 3); }, "none",
       {"syntax error. no table entries for chunked table: ghost", "There is no chunked table for ghost"}},
      {[&] { return none(loot.allLootInChunkedTable("ghost", 3)); }, "null",
       {"syntax error. no table entries for chunked table: ghost"}},
  };
  for (const auto& c : cases) {
    log.clear();
    EXPECT_EQ(c.ask(), c.answer);
    for (const auto& text : c.logs) EXPECT_TRUE(log.contains(text)) << text;
  }

  // A table emptied by removals still exists: its draws give "" and log nothing.
  loot.addLootEntry("drops", "coin", 1);
  // Goes straight to the table, past the controller, so the name stays registered while the last
  // entry disappears.
  loot.tableWithName("drops")->removeEntriesFromTable({"coin"});
  log.clear();
  EXPECT_EQ(loot.dropLoot("drops"), "");
  EXPECT_EQ(loot.dropLootFromBag("drops"), "");
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(LootDropTableControllerTest, ChunksServeTheSmallestThresholdAtOrAbove) {
  // Added out of order on purpose: the lookup has to go by threshold, not by insertion. For 11 the
  // threshold 10 is too low and 20 is the next one up; 60 lies above them all and gets the
  // highest, 50.
  loot.addChunkedLootEntry("Tiers", 50, "fifty", 1);
  loot.addChunkedLootEntry("tiers", 10, "ten", 1);
  loot.addChunkedLootEntry("tiers", 20, "twenty", 1);
  const std::pair<int, const char*> cases[] = {{5, "ten"}, {10, "ten"}, {11, "twenty"}, {50, "fifty"}, {60, "fifty"}};
  for (const auto& [value, key] : cases) {
    EXPECT_EQ(loot.dropChunkedLoot("TIERS", value), key) << value;
    EXPECT_EQ(loot.allLootInChunkedTable("tiers", value), (std::vector<std::string>{key}));
  }
  EXPECT_EQ(loot.dropChunkedLootFromBag("tiers", 12), "twenty");
}

TEST_F(LootDropTableControllerTest, ControllerDrawsRepickAndBagsThroughTheTables) {
  // Must come before the first draw, because the count checked below starts from this seeding.
  carom::testing::SeedGuard seed(21);
  loot.addLootEntry("one", "solo", 2);
  EXPECT_EQ(loot.dropLoot("one"), "solo");
  EXPECT_EQ(loot.dropLoot("one"), "solo");
  EXPECT_EQ(loot.dropLootFromBag("one"), "solo");
  EXPECT_TRUE(loot.lootBagIsEmpty("one"));
  // The first drop takes 1 draw and the second takes 2, as it repeats "solo" and is picked again:
  // 1 + 2 + 0 for the bag = 3.
  EXPECT_EQ(carom::testing::drawsSinceInit(21), 3) << "a repeat is drawn once more; a bag of one is free";
  loot.resetBag("one");
  EXPECT_EQ(loot.remainingLootInBag("one"), (std::vector<std::string>{"solo"}));
  loot.removeEntriesFromLootBag("one", {"solo"});
  EXPECT_TRUE(loot.lootBagIsEmpty("one"));
}

TEST_F(LootDropTableControllerTest, ConfigurationLinesFillTheTables) {
  struct Case {
    const char* line;
    const char* log;
  };
  // Fields are separated by tabs, and names and keys end up in lower case. Points that are not a
  // number count as 0 and are refused as low, whereas a missing field fails the whole command with
  // its usage text.
  const Case cases[] = {
      {"lootEntry\tDrops\tCoin\t5", nullptr},
      {"lootEntry\tdrops\tgem\t0", "Low Loot Entry: drops : gem : 0"},
      {"lootEntry\tdrops\tgem\tlots", "Low Loot Entry: drops : gem : 0"},
      {"lootEntry\tdrops\tgem", "Command Failed: syntax error. lootEntry <tableName> <lootKey> <chancePoints> :: lootentry"},
      {"chunkedLootEntry\tTiers\t10\tStar\t2", nullptr},
      {"chunkedLootEntry\ttiers\t20\tmoon\t-1", "Low Loot Entry: tiers : moon : 20 : -1"},
      {"chunkedLootEntry\ttiers\t20\tmoon",
       "Command Failed: syntax error. chunkedLootEntry <tableName> <chunk> <lootKey> <chancePoints> :: chunkedlootentry"},
  };
  for (const auto& c : cases) {
    log.clear();
    CommandDispatch::dispatcher().runCommand(c.line);
    // A null log marks a line that must be accepted.
    if (c.log) {
      EXPECT_TRUE(log.contains(c.log)) << c.line;
    } else {
      EXPECT_FALSE(log.contains("Command Failed")) << c.line;
    }
  }
  EXPECT_EQ(loot.tableWithName("drops")->ToString(), "[\"coin\":5]");
  // The line for chunk 20 was refused, so 10 is the only threshold. 15 lies above it and falls
  // back to it.
  EXPECT_EQ(loot.allLootInChunkedTable("tiers", 15), (std::vector<std::string>{"star"}));
}

TEST_F(LootDropTableControllerTest, RegisteringAgainStartsFromEmpty) {
  loot.addLootEntry("drops", "coin", 1);
  loot.addChunkedLootEntry("tiers", 1, "coin", 1);
  // Registration drops plain and chunked tables alike, which is what keeps the tests of this
  // fixture apart.
  loot.registerConfigsMethods();
  EXPECT_EQ(loot.tableWithName("drops"), nullptr);
  EXPECT_EQ(loot.chunkedTableWithNameAndValue("tiers", 1), nullptr);
}

}  // namespace
}  // namespace carom
