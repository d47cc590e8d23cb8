/*
 * Covers the step from script text to named blocks of lines, and from those to blocks of ready
 * commands. The parser works on plain strings and keeps the lines as written, while the container
 * builds lower-cased commands from them and finds blocks whatever the case of the name.
 */
#include "engine/commands/ConfigurationScript.h"

#include <gtest/gtest.h>

#include "engine/commands/ConfigurationContainer.h"

namespace carom {
namespace {

using Lines = std::vector<std::string>;

TEST(ConfigurationScript, BlocksKeepFirstPositionAndLaterLines) {
  // The header ::a names the same block as ::A, so its lines replace one and three but the block
  // stays ahead of b. Text before the first header belongs to no block and is dropped.
  const auto blocks = ConfigurationScript::parseConfigFile(
      "before\tthe header\n::A\none\ttwo\nthree\n::B\nfour\n::a\tignored field\nfive\r\n");
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].first, "a");
  EXPECT_EQ(blocks[0].second, Lines{"five\r"});
  EXPECT_EQ(blocks[1].first, "b");
  EXPECT_EQ(blocks[1].second, Lines{"four"});
}

TEST(ConfigurationScript, SkipsShortCommentAndIndentedLines) {
  // Dropped are the empty line, the one-character z, the comment and the line that opens with a
  // tab.
  const auto blocks = ConfigurationScript::parseConfigFile("::x\n\nz\n// note\n\tindented\t1\nkept\t1");
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].second, Lines{"kept\t1"});
}

TEST(ConfigurationScript, HeaderNames) {
  // The name ends at the first tab, loses its blanks and every pair of colons, and is lower-cased.
  const std::pair<const char*, const char*> cases[] = {
      {"::bootstrap", "bootstrap"},
      {":: bootstrap\tmore", "bootstrap"},
      {"::Boot::Strap", "bootstrap"},
      {"::", ""},
  };
  for (const auto& [line, name] : cases) EXPECT_EQ(ConfigurationScript::scriptNameFromLine(line), name) << line;
}

TEST(ConfigurationContainer, BlocksHoldLowerCasedLinesWithoutTrailingComments) {
  ConfigurationContainer config;
  config.resetConfig("::Levels\ndefineLevel\tOne\t// a note\n");
  const CommandBlock* block = config.commandBlockWithKey("LEVELS");
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->commandList.size(), 1u);
  EXPECT_EQ(block->commandList[0]->argList, (Lines{"definelevel", "one"}));
  EXPECT_EQ(block->commandList[0]->argListToggle, (Lines{"defineLevel", "One"}));
  EXPECT_EQ(config.commandBlockWithKey("missing"), nullptr);
  const ConfigurationContainer copy = config.Clone();
  EXPECT_EQ(copy.name, "config(Clone)");
  // A clone shares its command objects with the source, so changing a command through one shows in
  // the other.
  EXPECT_EQ(copy.commandBlocks[0].commandList[0], block->commandList[0]);
}

}  // namespace
}  // namespace carom
