/*
 * Checks the shell script that ProofSheetScript builds from folders of pictures, as text and
 * without running it. The script joins each folder's pictures into strips, then stacks the strips
 * of the same number from the folders into proof sheets, N first, EN next and other languages
 * below. The tests look for exact commands, so a change in quoting, spacing or order in the script
 * shows up here.
 */
#include "devtools/screencap/ProofSheetScript.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace carom {
namespace {

std::vector<std::string> pictures(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(fmt::format("{:03}.0_X_panel.png", i));
  return names;
}

// Compares at the start of each line only, so the same text inside a command does not count. A
// last line without a newline is still looked at.
int linesStartingWith(const std::string& script, const std::string& start) {
  int count = 0;
  std::size_t at = 0;
  while (at < script.size()) {
    const std::size_t end = script.find('\n', at);
    if (script.compare(at, start.size(), start) == 0) ++count;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return count;
}

struct StripCase {
  int pictures;
  int strips;
  int shortStripLines;
};

class ProofSheetStripTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(ProofSheetStripTest, CutsEachFolderIntoStripsOfOneMoreThanAsked) {
  const StripCase c = GetParam();
  const std::string script = ProofSheetScript::build({{"N", pictures(c.pictures)}, {"EN", pictures(c.pictures)}}, 6);
  EXPECT_EQ(linesStartingWith(script, "convert 'N/originals/"), c.strips);
  // Both folders hold the same number of pictures, so lines about short strips come twice.
  EXPECT_EQ(linesStartingWith(script, "echo '1/3"), 2 * c.shortStripLines);
  EXPECT_EQ(linesStartingWith(script, "convert 'N/N_"), c.strips) << "one stacked sheet per strip";
  EXPECT_EQ(linesStartingWith(script, "echo '3/3"), 0) << "no third stage with the reference and English only";
}

// Asked for 6, a strip takes 7 pictures: 20 make strips of 7, 7 and 6, so three with one short; 14
// make two full ones; 0 make none.
INSTANTIATE_TEST_SUITE_P(Counts, ProofSheetStripTest,
                         ::testing::Values(StripCase{20, 3, 1}, StripCase{14, 2, 0}, StripCase{0, 0, 0}));

TEST(ProofSheetScriptTest, StacksTheReferenceAndEnglishAboveEveryOtherLanguage) {
  // The folders are given as DE, EN, N, so the order in the sheets does not come from the input.
  // Seven pictures fill exactly one strip, number 0.
  const std::string script =
      ProofSheetScript::build({{"DE", pictures(7)}, {"EN", pictures(7)}, {"N", pictures(7)}}, 6);
  EXPECT_NE(script.find("#!/bin/bash\nset -x\n"), std::string::npos);
  EXPECT_NE(script.find("convert 'N/N_0.png' 'EN/EN_0.png' 'DE/DE_0.png' -append proof_0.png\n"), std::string::npos);
  EXPECT_NE(script.find("convert 'N/N_0.png' 'EN/EN_0.png' 'DE/DE_0.png' -append 'DE/proof_DE_0.png'\n"),
            std::string::npos);
  EXPECT_NE(script.find("convert 'DE/originals/000.0_X_panel.png' "), std::string::npos);
  EXPECT_NE(script.find(" +append 'DE/DE_0.png'\n"), std::string::npos);
}

TEST(ProofSheetScriptTest, LeavesAbsentFrontLanguagesOutOfTheSheets) {
  const std::string script = ProofSheetScript::build({{"N", pictures(7)}, {"DE", pictures(7)}}, 6);
  EXPECT_NE(script.find("convert 'N/N_0.png' 'DE/DE_0.png' -append proof_0.png\n"), std::string::npos);
  EXPECT_EQ(script.find("EN/"), std::string::npos);
}

TEST(ProofSheetScriptTest, NamesReachTheShellOnlyAsLiteralWords) {
  const std::string hostile = "a'$(touch x)`id`;b.png";
  const std::string script = ProofSheetScript::build({{"N'; rm -rf ~;'", {hostile}}}, 6);
  // Inside single quotes the shell takes each character as it stands except the quote itself,
  // which is written by closing the quotes, adding an escaped quote and opening them again. In the
  // mv line *.png stays outside the quotes, because there the shell has to expand it.
  EXPECT_NE(script.find("mkdir -p -- 'N'\\''; rm -rf ~;'\\''/originals'\n"), std::string::npos);
  EXPECT_NE(script.find("mv -- 'N'\\''; rm -rf ~;'\\'''/*.png "), std::string::npos);
  EXPECT_NE(script.find("'N'\\''; rm -rf ~;'\\''/originals/a'\\''$(touch x)`id`;b.png'"), std::string::npos);
  EXPECT_EQ(ProofSheetScript::quoted("it's"), "'it'\\''s'");
}

}  // namespace
}  // namespace carom
