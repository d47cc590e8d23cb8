/*
 * Checks that LevelMeta and WorldMeta read their configuration lines correctly and write them back
 * without loss. The helpers turn a text into a lower-cased Command, choose the line version from
 * its name and build a record, and many tests then export that record and parse the result again.
 * The remaining tests cover compound ids, star indexes, level set ids and the hard marks, which
 * the catalogue holds and the export looks up.
 */
#include <gtest/gtest.h>

#include "engine/commands/Command.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/catalogue/WorldMeta.h"
#include "tests/levels/LevelTestScene.h"

namespace carom {
namespace {

// A configuration line as a command block hands it over: lower-cased.
Command line(const std::string& text) { return Command(text, true, true, false); }

// Any name other than the two newer ones counts as version 1, which covers both "_dlv1" and the
// long form "defineLevel".
int versionOf(const Command& command) {
  const std::string& name = command.commandName();
  return name == "_dlv3" ? 3 : name == "_dlv2" ? 2 : 1;
}

LevelMeta parse(const std::string& text) {
  const Command command = line(text);
  return LevelMeta(command, versionOf(command));
}

// Holds the expected values that differ from line to line. The scores, moves and counts are the
// same in all cases and are checked directly in the loop.
struct LineCase {
  std::string text;
  std::string itemID;
  std::string mapId;
  int levelNumber;
  std::string revision;
  bool isEventLevel;
  LevelObjectiveMode objective;
  std::string docBlock;
  std::vector<std::string> levelSets;
};

class LevelMetaTest : public LevelTestScene {};

TEST_F(LevelMetaTest, EveryLineFormReadsItsFields) {
  // Version 3 has a map word before the objective and block settings after the count; version 2
  // lacks the map, and version 1 lacks both. A map other than main becomes a prefix of the id, so
  // "12b" on "Evt" is "evt_12b". Tabs separate level sets while commas stay inside one entry.
  // Version 1 does not split a revision off the id: "12d" gives number 0 and no revision, while
  // "9" gives 9.
  const std::vector<LineCase> cases = {
      {"_dlv3\t12b\tmain\tgems\t100\t200\t30\t300\t0\t400\t0\t500\t4\t3\t1\t5\t12\t2|4|10\tset_a\tset_b,set_c",
       "12b",
       "main",
       12,
       "b",
       false,
       LevelObjectiveMode::gems,
       "2|4|10",
       {"set_a", "set_b,set_c"}},
      {"_dlv3\t12b\tEvt\tpinatas\t100\t200\t30\t300\t0\t400\t0\t500\t4\t3\t1\t5\t12\tdefault\tset_a",
       "evt_12b",
       "evt",
       12,
       "b",
       true,
       LevelObjectiveMode::pinatas,
       "default",
       {"set_a"}},
      {"_dlv2\t7\tPineapples\t100\t200\t30\t300\t0\t400\t0\t500\t4\t3\t1\t5\t12\t1|2\t set_a ",
       "7",
       "main",
       7,
       "",
       false,
       LevelObjectiveMode::pineapples,
       "1|2",
       {"set_a"}},
      {"defineLevel\t9\tpainting\t100\t200\t30\t300\t0\t400\t0\t500\t4\t3\t1\t5\t12\tset_a",
       "9",
       "main",
       9,
       "",
       false,
       LevelObjectiveMode::painting,
       "default",
       {"set_a"}},
      {"_dlv1\t12d\toozes\t100\t200\t30\t300\t0\t400\t0\t500\t4\t3\t1\t5\t12\tset_a",
       "12d",
       "main",
       0,
       "",
       false,
       LevelObjectiveMode::oozes,
       "default",
       {"set_a"}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.text);
    const LevelMeta level = parse(c.text);
    EXPECT_EQ(level.itemID, c.itemID);
    EXPECT_EQ(level.mapId, c.mapId);
    EXPECT_EQ(level.levelNumber, c.levelNumber);
    EXPECT_EQ(level.revision, c.revision);
    EXPECT_EQ(level.isRevision, !c.revision.empty());
    EXPECT_EQ(level.isEventLevel, c.isEventLevel);
    EXPECT_EQ(level.objectiveMode, c.objective);
    EXPECT_EQ(level.docBlockSettings, c.docBlock);
    EXPECT_EQ(level.levelSets, c.levelSets);
    // The first two stars have a score only; from the third on, each score follows its moves. So
    // 100, 200, 30, 300, 0, 400, 0, 500 gives these five scores and puts the 30 at the third star,
    // with 0 for the first two.
    EXPECT_EQ(level.starScoreCount, (std::vector<int>{100, 200, 300, 400, 500}));
    EXPECT_EQ(level.levelMoves, (std::vector<int>{0, 0, 30, 0, 0}));
    EXPECT_EQ(level.startingBallCount, 4);
    EXPECT_EQ(level.startRowAdvance, 3);
    EXPECT_EQ(level.rowAdvance, 1);
    EXPECT_EQ(level.baseHPOffset, 5);
    EXPECT_EQ(level.objectiveCount, 12);
  }
}

TEST_F(LevelMetaTest, ShortAndUnreadableFieldsKeepTheirMarkers) {
  const LevelMeta level = parse("_dlv2\t5\tclearall\tlots");
  // A field that is present but unreadable, such as "lots", gives 0, while a missing one gives
  // -99999. The two cases can therefore be told apart.
  EXPECT_EQ(level.scoreNeededForStar(1), 0);
  EXPECT_EQ(level.scoreNeededForStar(2), -99999);
  EXPECT_EQ(level.objectiveCount, -99999);
  EXPECT_EQ(level.docBlockSettings, "default");
  EXPECT_TRUE(level.levelSets.empty());
}

TEST_F(LevelMetaTest, ObjectiveWordsAndTheirDefault) {
  // "pots" and "pa" begin like real objectives, so they catch a parser that decides on the first
  // letters alone.
  const std::vector<std::pair<std::string, LevelObjectiveMode>> words = {
      {"clearall", LevelObjectiveMode::clearAll}, {"gems", LevelObjectiveMode::gems},
      {"pinatas", LevelObjectiveMode::pinatas},   {"pineapples", LevelObjectiveMode::pineapples},
      {"oozes", LevelObjectiveMode::oozes},       {"painting", LevelObjectiveMode::painting},
      {"pots", LevelObjectiveMode::clearAll},     {"pa", LevelObjectiveMode::clearAll},
      {"x", LevelObjectiveMode::clearAll},
  };
  for (const auto& [word, mode] : words) {
    EXPECT_EQ(LevelController::fastParseLevelObjective(word, LevelObjectiveMode::clearAll), mode) << word;
  }
  // With no word at all, the caller's default is returned.
  EXPECT_EQ(LevelController::fastParseLevelObjective(std::nullopt, LevelObjectiveMode::gems), LevelObjectiveMode::gems);
  EXPECT_EQ(parse("_dlv3\t4\tmain").objectiveMode, LevelObjectiveMode::clearAll);
}

TEST_F(LevelMetaTest, ExportReadsBackToTheSameLine) {
  for (const std::string text : {
           "_dlv3\t12b\tmain\tgems\t100\t200\t30\t300\t0\t400\t0\t500\t4\t3\t1\t5\t12\t2|4|10\tset_a\tset_b,set_c",
           "_dlv3\t4\tevt\tpinatas\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\tdefault",
           "_dlv2\t7\tpineapples\t100\t200\t30\t300\t0\t400\t0\t500\t4\t3\t1\t5\t12\t1|2\tset_a",
           "defineLevel\t9\tpainting\t100\t200\t30\t300\t0\t400\t0\t500\t4\t3\t1\t5\t12\tset_a",
           "_dlv1\t3\toozes\t100",
       }) {
    SCOPED_TRACE(text);
    LevelMeta original = parse(text);
    const std::string exported = original.exportConfig();
    LevelMeta reread = parse(exported);
    // The second export is compared with the first, not with the input. The last line has only one
    // score, so its missing fields must also survive the trip with their markers.
    EXPECT_EQ(reread.exportConfig(), exported);
    EXPECT_EQ(reread.itemID, original.itemID);
    EXPECT_EQ(reread.objectiveMode, original.objectiveMode);
    EXPECT_EQ(reread.starScoreCount, original.starScoreCount);
    EXPECT_EQ(reread.levelMoves, original.levelMoves);
    EXPECT_EQ(reread.levelSets, original.levelSets);
    EXPECT_EQ(reread.docBlockSettings, original.docBlockSettings);
  }
}

// The line reader drops empty fields, so an empty text must not shift the fields after it.
TEST_F(LevelMetaTest, EmptyTextFieldsReadBackEmpty) {
  LevelMeta original = parse("_dlv3\t12b\tmain\tgems\t100\t200\t30\t300\t0\t400\t0\t500\t4\t3\t1\t5\t12\t2|4\tset_a");
  original.docBlockSettings.clear();
  // The empty set comes first, so losing it in the export would move "set_b" into its place.
  original.levelSets = {"", "set_b"};
  const LevelMeta reread = parse(original.exportConfig());
  EXPECT_EQ(reread.docBlockSettings, "");
  EXPECT_EQ(reread.levelSets, original.levelSets);
  EXPECT_EQ(reread.objectiveCount, original.objectiveCount);

  // The id has nothing before its underscore, so the map is empty; it must not turn into "main".
  const auto copy = LevelMeta::makeCopy(original, "_12b");
  EXPECT_EQ(copy->mapId, "") << "an empty map word stays empty";
  EXPECT_EQ(copy->levelSets, original.levelSets);
  EXPECT_EQ(copy->docBlockSettings, "");
}

TEST_F(LevelMetaTest, ExportAddsTheHardMarkAndBoostsWithTheLevelsMap) {
  LevelController* catalogue = bootCatalogue();
  // Hard marks belong to the catalogue and not to the level record, so one has to be booted before
  // the export can find them.
  catalogue->markLevelHard("12", true);
  catalogue->markLevelHard("evt_4", true);

  LevelMeta mainLevel = parse("_dlv3\t12\tmain\tgems\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\tdefault");
  // Boost names are lower-cased and the empty one between the commas is dropped.
  mainLevel.addBoostRecommendations("Rocket,,bomb");
  const std::string mainText = mainLevel.exportConfig();
  // Cuts off the level line itself and compares only what follows it. The level has to come first,
  // since a boost line for an unknown level fails when it is read.
  EXPECT_EQ(mainText.substr(mainText.find('\n')), "\n_hdlv\t12\n_brec\t12\trocket,bomb");

  // An event level's mark must not land on main-map level 4 when read back.
  LevelMeta eventLevel = parse("_dlv3\t4\tevt\tgems\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\tdefault");
  eventLevel.addBoostRecommendations("bomb");
  const std::string eventText = eventLevel.exportConfig();
  EXPECT_EQ(eventText.substr(eventText.find('\n')), "\n_hdlv\tevt_4\n_brec\tevt_4\tbomb");

  catalogue->markLevelHard("12", false);
  run(eventText);
  EXPECT_TRUE(catalogue->isLevelHard("evt_4"));
  EXPECT_FALSE(catalogue->isLevelHard("4"));
  EXPECT_EQ(catalogue->levelWithName("evt_4")->boostRecommendations, std::vector<std::string>{"bomb"});
}

TEST_F(LevelMetaTest, ExportUnderAnotherNameMovesTheRecordToThatMap) {
  LevelMeta level = parse("_dlv3\t3\tmain\tgems\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\tdefault");
  // The new name is split into map "e" and number 7, which replace the old fields. The export
  // changes the record it is called on, as the map check below shows.
  const std::string exported = level.exportConfig("e_7");
  EXPECT_EQ(exported.substr(0, 14), "_dlv3\t7\te\tgems");
  EXPECT_EQ(level.mapId, "e");

  LevelMeta source = parse("_dlv3\t3\tmain\tgems\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\tdefault");
  source.addBoostRecommendations("bomb");
  // Copying under another name gives the same move but leaves the source on its own map, and the
  // boosts go along with the copy.
  const auto copy = LevelMeta::makeCopy(source, "e_7");
  EXPECT_EQ(copy->itemID, "e_7");
  EXPECT_EQ(copy->boostRecommendations, std::vector<std::string>{"bomb"});
  EXPECT_EQ(source.mapId, "main");
}

TEST_F(LevelMetaTest, CompoundIdsFollowTheAnalyticsKey) {
  // Without the key only the number is used, and both revision and map are dropped.
  EXPECT_EQ(LevelMeta::compoundLevelID(12, "b", "e"), "12");
  setKey("analytics use compound levelID", "true");
  EXPECT_EQ(LevelMeta::compoundLevelID(12, "b", "main"), "12b");
  // An empty map counts as the main map and adds no prefix.
  EXPECT_EQ(LevelMeta::compoundLevelID(12, "", ""), "12");
  EXPECT_EQ(LevelMeta::compoundLevelID(4, "", "e"), "e_4");
  EXPECT_EQ(LevelMeta::compoundLevelID(nullptr), std::nullopt);
  EXPECT_TRUE(game.log().contains("[LevelController] compoundLevelID was passed a null LevelMeta"));
}

TEST_F(LevelMetaTest, StarEntriesClampTheirIndex) {
  // Read in pairs from the third star, these fields give scores 10, 20, 40, 60, 80 and moves 0, 0,
  // 30, 50, 70.
  LevelMeta level = parse("_dlv3\t1\tmain\tgems\t10\t20\t30\t40\t50\t60\t70\t80\t1\t1\t1\t1\t1\tdefault");
  EXPECT_EQ(level.rowsToStar(0), 0);
  EXPECT_EQ(level.rowsToStar(9), level.rowsToStar(5));
  // Reading clamps to stars 1 to 5, so -3 answers for the first star and 6 for the fifth.
  EXPECT_EQ(level.scoreNeededForStar(-3), 10);
  EXPECT_EQ(level.scoreNeededForStar(6), 80);
  // Writing does not clamp. Stars 6 and 0 are ignored, so the fifth score stays 80 and the first
  // star's moves stay 0.
  level.setStarScore(6, 1);
  level.setRowsToStar(0, 1);
  EXPECT_EQ(level.scoreNeededForStar(5), 80);
  EXPECT_EQ(level.rowsToStar(1), 0);
  level.setRowsToStar(3, 44);
  // The total moves of a level are those of the third star.
  EXPECT_EQ(LevelController::totalMovesForLevel(level), 44);
}

TEST_F(LevelMetaTest, LevelSetIdsAreReplacedExactlyAndFoundIgnoringCase) {
  LevelMeta level;
  // One entry can hold several ids separated by commas, so both operations have to look inside it.
  // Replacing "a" respects case and leaves "A" alone, while the search for "B" finds "b".
  level.levelSets = {"a,b,A", "c"};
  level.replaceLevelSetID("a", "x");
  EXPECT_EQ(level.levelSets, (std::vector<std::string>{"x,b,A", "c"}));
  EXPECT_TRUE(level.containsLevelSetID("B"));
  EXPECT_FALSE(level.containsLevelSetID("d"));
}

TEST_F(LevelMetaTest, WorldLinesReadTheirRewardsAndExportBack) {
  // "na" and "none" both stand for no sound. No rewards is a list with one empty string, not an
  // empty list, and a line that ends before that field gives the same.
  const WorldMeta none(line("_dw\tmeadow\t1\t20\tselfie\ttiles\ttheme\tna\tnone\tnone"));
  EXPECT_EQ(none.musicSoundEvent, "");
  EXPECT_EQ(none.ambientSoundEvent, "");
  EXPECT_EQ(none.heroesJourneyRewards, std::vector<std::string>{""});
  // Both the start and the end level count, so 1 to 20 is twenty levels.
  EXPECT_EQ(none.totalLevels(), 20);

  const WorldMeta two(line("defineWorld\tHarbour\t21\t40\tselfie\ttiles\ttheme\tmusic\twaves\tcoins_50 hearts_1"));
  EXPECT_EQ(two.worldID, "harbour");
  EXPECT_EQ(two.heroesJourneyRewards, (std::vector<std::string>{"coins_50", "hearts_1"}));
  EXPECT_EQ(WorldMeta(line("_dw\tshort\t1\t2")).heroesJourneyRewards, std::vector<std::string>{""});

  // Blanks at the ends or doubled give empty rewards, which come back as they went.
  const WorldMeta blankFirst(line("_dw\tglacier\t41\t60\tselfie\ttiles\ttheme\tna\tna\t na"));
  // The leading blank makes an empty first reward, and "na" after it is then kept as an ordinary
  // word.
  EXPECT_EQ(blankFirst.heroesJourneyRewards, (std::vector<std::string>{"", "na"}));
  // The double blank and the one at the end each add an empty reward: "coins_5", "", "hearts_1",
  // "".
  const WorldMeta doubled(line("_dw\tglacier\t41\t60\tselfie\ttiles\ttheme\tna\tna\tcoins_5  hearts_1 "));

  for (const WorldMeta* world : {&none, &two, &blankFirst, &doubled}) {
    const WorldMeta reread(line(world->exportConfig()));
    // Comparing the rewards as well as the text matters, because two equal exports could both have
    // lost the same blank.
    EXPECT_EQ(reread.exportConfig(), world->exportConfig());
    EXPECT_EQ(reread.heroesJourneyRewards, world->heroesJourneyRewards);
    EXPECT_EQ(reread.startLevel, world->startLevel);
    EXPECT_EQ(reread.endLevel, world->endLevel);
  }
}

}  // namespace
}  // namespace carom
