/*
 * Checks how a level's doc settings are read from a line of text, written back and turned into
 * random draws. Lines of the wrong shape fall back to disabled defaults, while single bad values
 * are dropped or held to a limit. Complaints are checked through the log, which is why the tests
 * use a game that turns logging on.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "levels/kinds/BlockType.h"
#include "playfield/docblock/DocBlockMeta.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// The fields in order: least and most turns between visits; weights for healing, transforming and
// adding; preferred kind; least and most share of blocks healed; least and most share of hit
// points given; least and most blocks to transform and the kinds to use; least and most blocks to
// add, their least and most hit points, and their kinds. Lists are framed by question marks, and a
// lone one is an empty list.
constexpr const char* kDefaultLine = "0|0|10|0|0|none|0.2|0.2|0.5|0.5|2|4|?|1|3|5|10|?|";

// The settings' complaints reach the log.
class LoggedGame : public TestGame {
 public:
  // The log level is shared by the whole process, so the destructor turns it off again for later
  // tests.
  LoggedGame() { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  ~LoggedGame() { KDebug::SetLogLevel(KDebug::LogLevel::None); }
};

TEST(DocBlockMetaTest, TheDefaultsExportAsTheirLineAndEveryExportReadsBackTheSame) {
  LoggedGame game;
  DocBlockMeta defaults;
  EXPECT_EQ(defaults.exportText(), kDefaultLine);
  EXPECT_FALSE(defaults.IsEnabled());
  EXPECT_EQ(defaults.getTurnsUntilNextVisit(), 9999);

  DocBlockMeta custom;
  custom.minTurnsBetweenVisits = 3;
  custom.maxTurnsBetweenVisits = 5;
  custom.transformEffectWeighting = 4;
  custom.preferredBlock = BlockType::squareHard;
  custom.countPercentMin = 0.25f;
  custom.blocksToChangeTo = {BlockType::square, BlockType::angle};
  custom.blocksToAdd = {BlockType::squareVeryHard};
  const std::string text = custom.exportText();
  EXPECT_NE(text.find("|squareHard|"), std::string::npos);
  EXPECT_NE(text.find("|?square?angle?|"), std::string::npos);
  const DocBlockMeta read(text, "7");
  EXPECT_EQ(read.exportText(), text);
  EXPECT_EQ(read.preferredBlock, BlockType::squareHard);
  EXPECT_TRUE(read.IsEnabled());
  EXPECT_FALSE(game.log().contains("fastParseBlockType failed"));
}

TEST(DocBlockMetaTest, AVersionThreeLineVisitsEverySixTurnsAndOtherShapesStayDisabled) {
  LoggedGame game;
  // One flag stands where the current shape has two turn counts, so the weights start at the
  // second field.
  const DocBlockMeta three("1|10|0|0|none|0.2|0.2|0.5|0.5|2|4|?|1|3|5|10|?", "12");
  EXPECT_EQ(three.minTurnsBetweenVisits, 6);
  EXPECT_EQ(three.maxTurnsBetweenVisits, 6);
  EXPECT_EQ(three.allEffects(), std::vector<DocBlockEffect>{DocBlockEffect::healing});
  EXPECT_EQ(three.getNextEffect(), DocBlockEffect::healing);

  const DocBlockMeta flagOff("0|10|0|0|none|0.2|0.2|0.5|0.5|2|4|?|1|3|5|10|?", "12");
  EXPECT_FALSE(flagOff.IsEnabled());

  const DocBlockMeta shortLine("3|5|10", "31");
  EXPECT_FALSE(shortLine.IsEnabled());
  EXPECT_EQ(shortLine.exportText(), kDefaultLine);
  EXPECT_TRUE(
      game.log().contains("[DOC BLOCK META] Could not find valid version number for doc block meta for level id 31"));

  // Unknown kinds are logged and left out; huge turns are held to the largest setting.
  const DocBlockMeta odd("99999999|99999999|10|0|0|wobble|0.2|0.2|0.5|0.5|2|4|?square?wobble?none?|1|3|5|10|?|", "8");
  // The word none in the list is left out too, so only square remains of the three entries.
  EXPECT_TRUE(game.log().contains("[BlockController] fastParseBlockType failed to parse the raw string 'wobble'"));
  EXPECT_EQ(odd.preferredBlock, BlockType::none);
  EXPECT_EQ(odd.blocksToChangeTo, std::vector<BlockType>{BlockType::square});
  EXPECT_EQ(odd.maxTurnsBetweenVisits, DocBlockMeta::kLargestSetting);
  EXPECT_EQ(odd.getTurnsUntilNextVisit(), DocBlockMeta::kLargestSetting);
}

TEST(DocBlockMetaTest, DrawsStayInsideTheirBounds) {
  LoggedGame game;
  // A fixed seed makes the 300 draws the same on every run, so finding all of 3, 4 and 5 cannot
  // fail by chance.
  KuldraRandom::Init(20261227u);
  DocBlockMeta meta("3|5|10|0|0|none|0.2|0.2|0.5|0.5|2|4|?|1|3|5|10|?|", "1");
  std::map<int, int> turns;
  for (int i = 0; i < 300; ++i) ++turns[meta.getTurnsUntilNextVisit()];
  EXPECT_EQ(turns.size(), 3u);
  EXPECT_EQ(turns.begin()->first, 3);
  EXPECT_EQ(turns.rbegin()->first, 5);

  // Heal counts: ceil(share x total) within 1..40; heal amounts within 2..100.
  struct Case {
    int total;
    int blocks;
  };
  // At a share of 0.2, 12 blocks give 2.4, rounded up to 3; 0 is raised to 1, and 500 gives 100,
  // cut to 40.
  for (const Case c : {Case{12, 3}, Case{5, 1}, Case{10, 2}, Case{0, 1}, Case{1, 1}, Case{500, 40}}) {
    EXPECT_EQ(meta.getNumberOfBlocksToHeal(c.total), c.blocks) << c.total << " solid blocks";
  }
  EXPECT_EQ(meta.getAmountToHeal(1), 2);
  EXPECT_EQ(meta.getAmountToHeal(30), 15);
  EXPECT_EQ(meta.getAmountToHeal(1000), 100);
  // As a float 0.3 lies slightly above its written value, so rounding up the exact product with 10
  // would give 4, not 3.
  const DocBlockMeta thirds("3|5|10|0|0|none|0.2|0.2|0.3|0.3|2|4|?|1|3|5|10|?|", "2");
  EXPECT_EQ(thirds.getAmountToHeal(10), 3);
  // An empty list of kinds gives none.
  EXPECT_EQ(meta.getEffectBlockType(DocBlockEffect::blockTransformation), BlockType::none);
  EXPECT_EQ(meta.getEffectBlockType(DocBlockEffect::healing), BlockType::none);

  const DocBlockMeta unweighted("3|5|0|0|0|none|0.2|0.2|0.5|0.5|2|4|?|1|3|5|10|?|", "4");
  EXPECT_FALSE(unweighted.IsEnabled());
  EXPECT_EQ(unweighted.getNextEffect(), DocBlockEffect::none);
  EXPECT_TRUE(game.log().contains(
      "[DocBlockMeta] error! level 4 configured with doc block meta with no weightings assigned to anything!"));
  KuldraRandom::Clear();
}

}  // namespace
}  // namespace carom
