/*
 * Table-driven checks of how leaderboard names are joined from a title and a name, how word lists
 * are split, and how the short string form is written and read back. The functions are static and
 * keep nothing between cases, so each row stands alone.
 */
#include <gtest/gtest.h>

#include "services/social/LeaderboardNameGenerator.h"

namespace carom {
namespace {

TEST(LeaderboardNameGeneratorTest, EachLanguagePutsTheTitleToTheNameItsOwnWay) {
  // French puts the title last, with le or la chosen by gender, and shortens the article to l'
  // before a vowel, which includes accented letters and Œ. An empty title has no first letter to
  // test, so the article and its space remain.
  const struct {
    Language language;
    const char* title;
    const char* name;
    bool isMale;
    const char* combined;
  } cases[] = {
      {Language::English, "Brave", "Otter", true, "Brave Otter"},
      {Language::German, "Mutige", "Otter", false, "Mutige Otter"},
      {Language::Russian, "Смелый", "Выдра", true, "Смелый Выдра"},
      {Language::French, "Brave", "Loutre", true, "Loutre le Brave"},
      {Language::French, "Brave", "Loutre", false, "Loutre la Brave"},
      {Language::French, "Intrépide", "Loutre", true, "Loutre l'Intrépide"},
      {Language::French, "Élégante", "Loutre", false, "Loutre l'Élégante"},
      {Language::French, "Œil", "Loutre", true, "Loutre l'Œil"},
      {Language::French, "", "Loutre", false, "Loutre la "},
      {Language::Japanese, "勇者", "カワウソ", true, "カワウソ勇者"},
      {Language::Korean, "용감한", "수달", true, "수달 용감한"},
      {Language::Arabic, "شجاع", "قضاعة", true, "شجاع قضاعة"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeaderboardNameGenerator::CombineTitleAndNameForLanguage(c.language, c.title, c.name, c.isMale),
              c.combined)
        << c.title << " " << c.name;
  }
}

TEST(LeaderboardNameGeneratorTest, WordListsSplitAtBothCommasAndShortStringsReadBackOrNot) {
  // Spaces around a word are trimmed, and the ideographic comma separates words just as the plain
  // one does.
  EXPECT_EQ(LeaderboardNameGenerator::splitWordList(" Brave , Swift,Calm "),
            (std::vector<std::string>{"Brave", "Swift", "Calm"}));
  EXPECT_EQ(LeaderboardNameGenerator::splitWordList("勇者、忍者,王"), (std::vector<std::string>{"勇者", "忍者", "王"}));

  // The fourth field, x, is not part of the short string, so it cannot be recovered from it.
  const LeaderboardNameDetails details{true, 7, 12, "x"};
  EXPECT_EQ(details.ToShortString(), "1,7,12");
  // A valid string has exactly three fields: 1 or 0 for the gender, then two whole numbers. For
  // rejected rows the last three columns are not compared.
  const struct {
    const char* text;
    bool valid;
    bool isMale;
    int title;
    int name;
  } cases[] = {{"1,7,12", true, true, 7, 12},  {"0,300,2", true, false, 300, 2}, {"", false, false, 0, 0},
               {"1,2", false, false, 0, 0},    {"1,2,3,4", false, false, 0, 0},  {"1,a,3", false, false, 0, 0},
               {"yes,2,3", false, false, 0, 0}};
  for (const auto& c : cases) {
    const std::optional<LeaderboardNameDetails> parsed = LeaderboardNameGenerator::ParseShortString(c.text);
    ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
    if (!parsed) continue;
    EXPECT_EQ(parsed->IsMale, c.isMale) << c.text;
    EXPECT_EQ(parsed->TitleIndex, c.title) << c.text << ": kept unreduced";
    EXPECT_EQ(parsed->NameIndex, c.name) << c.text;
  }
}

}  // namespace
}  // namespace carom
