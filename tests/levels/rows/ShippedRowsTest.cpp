/*
 * Loads the row and level files the game ships and checks them against the code that reads them.
 * The first test resolves and draws the rows of each set with the log captured, the second follows
 * the sets a level names to see that they supply enough rows, and the third looks for repeated
 * levels. Minimum counts stand guard against a file that loads but yields nothing, which the loops
 * alone would pass.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "engine/commands/Command.h"
#include "engine/logging/KDebug.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/rows/ProceduralBlockRowMeta.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "tests/support/SeededDraws.h"

namespace carom {
namespace {

// The shipped rows must resolve and draw without a single complaint.
TEST(ShippedRowsTest, EveryShippedRowResolvesAndDrawsCleanly) {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Log::Capture log;
  const auto text = Files::readText(CAROM_ASSETS "/config/rows.txt");
  ASSERT_TRUE(text);
  ProceduralBlockRowMeta registry;
  registry.bootstrap(*text);
  ASSERT_GE(registry.allRowSets().size(), 15u);

  for (const auto& set : registry.blockSetMap) {
    for (const auto& type : set->allTypeStrings()) {
      // With "none" as the fallback, a kind the parser does not know shows up as "none".
      EXPECT_NE(BlockKinds::fastParseBlockType(type, BlockType::none, false), BlockType::none)
          << set->itemID << " " << type;
    }
  }
  carom::testing::SeedGuard seed(20261226);
  for (const auto& id : registry.allRowSets()) {
    const std::int32_t rows = registry.totalRowsForLevel(id);
    EXPECT_GE(rows, 2) << id;
    // Five indexes beyond the end are asked for as well, since a lookup past the last row must
    // still give a row.
    for (std::int32_t i = 0; i < rows + 5; ++i) {
      const auto row = registry.levelRowFor(id, i);
      ASSERT_NE(row, nullptr) << id;
      // Hand-made rows carry no usable table ids, so the tables are checked for generated rows
      // alone.
      if (!row->isSpecificRow()) {
        EXPECT_NE(registry.blockCountForRow(*row), nullptr) << id << " row " << i;
        EXPECT_NE(registry.blockPositionsForRow(*row), nullptr) << id << " row " << i;
        EXPECT_NE(registry.blockSetForRow(*row), nullptr) << id << " row " << i;
      }
      EXPECT_GT(row->regularHPFactor, 0.0f) << id;
      EXPECT_FALSE(registry.blocksWithRow(*row, i % 2 == 0, false).empty()) << id << " row " << i;
    }
  }
  // The message part runs only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
  KDebug::SetLogLevel(KDebug::LogLevel::None);
}

// Each shipped level draws from sets that exist and give it at least the rows of its third star,
// and reaches every set it names: a set that starts after the level's last row is never played.
TEST(ShippedRowsTest, EveryShippedLevelHasRowsEnoughForItsStarsAndReachesEachOfItsSets) {
  const auto rows = Files::readText(CAROM_ASSETS "/config/rows.txt");
  const auto levels = Files::readText(CAROM_ASSETS "/config/levels.txt");
  ASSERT_TRUE(rows && levels);
  ProceduralBlockRowMeta registry;
  registry.bootstrap(*rows);
  const auto known = registry.allRowSets();
  std::istringstream lines(*levels);
  int checked = 0;
  for (std::string text; std::getline(lines, text);) {
    const Command line(text, true, true, false);
    if (line.commandName() != "_dlv3") continue;
    ++checked;
    int total = 0;
    // Set names begin at argument 18, and one argument may hold several, separated by commas.
    for (int i = 18; i < line.argCount(); ++i) {
      std::string_view entry = *line[i];
      for (std::size_t start = 0; start <= entry.size();) {
        // Without a further comma find gives npos, and min turns that into the end of the entry.
        // The start then lands one past the size, which ends the loop.
        const std::size_t comma = std::min(entry.find(',', start), entry.size());
        const std::string id(entry.substr(start, comma - start));
        EXPECT_NE(std::find(known.begin(), known.end(), id), known.end()) << "level " << *line[1] << " names " << id;
        // Sets are played one after another, so total is the index at which this one starts. If
        // argument 6 is 20 and the earlier sets already give 20 rows, this set would never appear.
        EXPECT_LT(total, line.intForArg(6)) << "level " << *line[1] << " never reaches " << id;
        total += registry.totalRowsForLevel(id);
        start = comma + 1;
      }
    }
    EXPECT_GE(total, line.intForArg(6)) << "level " << *line[1];
  }
  EXPECT_GE(checked, 60);
}

// Two levels that differ only in their number are one level played twice.
TEST(ShippedRowsTest, NoTwoShippedLevelsShareTheirLine) {
  const auto levels = Files::readText(CAROM_ASSETS "/config/levels.txt");
  ASSERT_TRUE(levels);
  std::map<std::string, std::string> levelOfLine;
  std::istringstream lines(*levels);
  for (std::string text; std::getline(lines, text);) {
    const Command line(text, true, true, false);
    if (line.commandName() != "_dlv3") continue;
    // Cuts the line at its second tab, leaving out the command name and the level number.
    const std::string rest = text.substr(text.find('\t', text.find('\t') + 1));
    // When the text is already there, emplace keeps the old entry, so the iterator gives the
    // earlier level for the message.
    const auto [at, added] = levelOfLine.emplace(rest, std::string(*line[1]));
    EXPECT_TRUE(added) << "levels " << at->second << " and " << *line[1] << " are the same";
  }
}

}  // namespace
}  // namespace carom
