/*
 * Checks the lookup that turns a token such as ":smile:" into its emoji and hands back other text
 * unchanged. Results are converted from UTF-8 to UTF-16 so that the table test can sort them by
 * the number of code units. That test walks the single-emoji runs and the flags separately and
 * accounts for every name in both.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/emoji/Emoji.h"
#include "engine/emoji/EmojiTable.h"
#include "engine/storage/Utf16Text.h"

namespace carom {
namespace {

std::u16string utf16(std::string_view utf8) { return Utf16Text::fromUtf8(utf8); }

TEST(Emoji, KnownTokensIgnoringCase) {
  struct Case {
    const char* token;
    std::u16string expected;
  };
  const Case cases[] = {
      {":smile:", u"\U0001F604"},         {":SMILE:", u"\U0001F604"},
      {":_100:", u"\U0001F4AF"},          {":Negative_Squared_Cross_Mark:", u"\u274E"},
      {":Us:", u"\U0001F1FA \U0001F1F8"}, {":uk:", u"\U0001F1EC \U0001F1E7"},
      {":Left_Right_Arrow:", u"\u2194"},  {":Arrow_Up_Down:", u"\u2195"},
      {":Robot_Face:", u"\U0001F916"},    {":Left_Luggage:", u"\U0001F6C5"},
      {":Copyright:", u"\u00A9"},
  };
  for (const Case& c : cases) EXPECT_EQ(utf16(Emoji::Get(c.token)), c.expected) << c.token;
}

TEST(Emoji, AnythingElseComesBackAsGiven) {
  // The whole text must be one known token. Names inside a sentence are not replaced, and ":100:"
  // is unknown because the name is "_100".
  for (const char* text : {":Smile", "Smile", ":100:", "", "::", ":Nope:", "a :Smile: b"}) {
    EXPECT_EQ(Emoji::Get(text), text);
  }
}

TEST(Emoji, TableHoldsOneCharacterPerNameAndTenSpacedFlags) {
  EXPECT_EQ(Emoji::size(), 835u);
  int basicPlane = 0;
  int surrogatePairs = 0;
  std::set<std::string> keys;
  for (const EmojiRun& run : EmojiTable::runs()) {
    for (std::string_view name : run.names) {
      const std::string key = ":" + std::string(name) + ":";
      // The set drops duplicates, so the final count of 835 also proves that no name occurs twice
      // across the runs and flags.
      keys.insert(key);
      const std::u16string units = utf16(Emoji::Get(key));
      if (units.size() == 1) ++basicPlane;
      if (units.size() == 2) ++surrogatePairs;
    }
  }
  // 117 single units, 708 surrogate pairs and 10 flags add up to 835, so no run entry can have
  // another length.
  EXPECT_EQ(basicPlane, 117);
  EXPECT_EQ(surrogatePairs, 708);
  for (const EmojiFlag& flag : EmojiTable::flags()) {
    const std::string key = ":" + std::string(flag.name) + ":";
    keys.insert(key);
    const std::u16string units = utf16(Emoji::Get(key));
    // A flag is two surrogate pairs with a space between them, 2 + 1 + 2 units. The assertion
    // stops the test before units[2] is read from a shorter result.
    ASSERT_EQ(units.size(), 5u) << key;
    EXPECT_EQ(units[2], u' ');
  }
  EXPECT_EQ(keys.size(), 835u);
}

}  // namespace
}  // namespace carom
