/*
 * Pins down how stored text is turned into int, float, double and bool. Each parser takes the text
 * and a default, and returns the default when the text is empty, absent or unreadable. Numbers
 * follow one fixed notation whatever the process locale: a dot for decimals, commas that are
 * skipped, a sign on either side, and parentheses for negatives. The types differ at the edges, in
 * range and in how they treat NaN.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/config/MathExtensions.h"

namespace carom {
namespace {

// No readable text in these tables yields -7, so a result of -7 can only be the default.
constexpr int kDefault = -7;

struct IntCase {
  const char* text;
  int expected;
};

// A fraction or exponent is accepted when the value comes out whole: "2500e-2" is 25. Commas may
// sit anywhere after the first digit, so "1,2,3" is 123.
TEST(MathExtensionsParseInt, ReadsEveryInvariantNumberStyle) {
  const IntCase cases[] = {
      {"42", 42},
      {"  42\t", 42},
      {"+42", 42},
      {"-42", -42},
      {"42-", -42},
      {"(5)", -5},
      {"1,000", 1000},
      {"1,2,3", 123},
      {"5.0", 5},
      {"5.000", 5},
      {"1e3", 1000},
      {"1.5e1", 15},
      {"2500e-2", 25},
      {"0", 0},
      {"-0", 0},
      {"0.0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"0002", 2},
      {"7 +", 7},
      {"3 -", -3},
      {"(5 )", -5},
      {"1,000 -", -1000},
      {"2147483647 +", 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(MathExtensions::parseInt(c.text, kDefault), c.expected) << c.text;
}

TEST(MathExtensionsParseInt, AnswersTheDefaultForWhatIsNotAnInteger) {
  // These fail for different reasons: a fraction is left over ("1.5e0"), the value is one past the
  // int range ("2147483648"), a comma comes before any digit (",5"), or the sign is given twice
  // ("(-5)").
  const char* const cases[] = {"",    "   ", "abc", "5.5",  "0.005", "2147483648", "-2147483649", "1e10", ",5",   "5 5",
                               "+-5", "-5-", "(5",  "(-5)", "1.0.0", "0x10",       "1e",          ".",    "1.5e0", "-5 -", "2147483648 +", "5 +-"};
  for (const char* text : cases) EXPECT_EQ(MathExtensions::parseInt(text, kDefault), kDefault) << '"' << text << '"';
  EXPECT_EQ(MathExtensions::parseInt(static_cast<const char*>(nullptr), kDefault), kDefault);
  EXPECT_EQ(MathExtensions::parseInt(std::optional<std::string>(), kDefault), kDefault);
}

TEST(MathExtensionsParseFloat, ReadsInvariantNumbersWhateverTheLocale) {
  // A comma-decimal locale must not change how stored texts read.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied because a later setlocale call may overwrite the string it returned.
  const std::string saved = previous ? previous : "C";
  // If this locale is not installed, the call fails and leaves the current one in place, so the
  // checks still run but prove less.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

  EXPECT_FLOAT_EQ(MathExtensions::parseFloat("1,234.5", 0.0f), 1234.5f);
  EXPECT_FLOAT_EQ(MathExtensions::parseFloat(".5", 0.0f), 0.5f);
  EXPECT_FLOAT_EQ(MathExtensions::parseFloat(" -2.25e1 ", 0.0f), -22.5f);
  EXPECT_FLOAT_EQ(MathExtensions::parseFloat("(0.5)", 0.0f), -0.5f);
  // The comma is skipped and not read as a decimal point, so "0,5" becomes 05, which is 5.
  EXPECT_FLOAT_EQ(MathExtensions::parseFloat("0,5", 0.0f), 5.0f);
  EXPECT_FLOAT_EQ(MathExtensions::parseFloat("1.5 -", 0.0f), -1.5f);
  EXPECT_FLOAT_EQ(MathExtensions::parseFloat("(0.5\t)", 0.0f), -0.5f);
  EXPECT_FLOAT_EQ(MathExtensions::parseFloat("1e39", 3.0f), 3.0f) << "beyond float range fails";
  EXPECT_FLOAT_EQ(MathExtensions::parseFloat("-3.5e39", 3.0f), 3.0f);
  EXPECT_TRUE(std::isinf(MathExtensions::parseFloat("-Infinity", 0.0f)));
  // NaN gives the default for float, whereas the double parser below passes it through.
  EXPECT_FLOAT_EQ(MathExtensions::parseFloat("NaN", 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(MathExtensions::parseFloat("1,5.", 3.0f), 15.0f);
  EXPECT_FLOAT_EQ(MathExtensions::parseFloat("five", 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(MathExtensions::parseFloat("1.2.3", 3.0f), 3.0f);

  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(MathExtensionsParseDouble, KeepsPrecisionAndPassesNotANumberThrough) {
  EXPECT_DOUBLE_EQ(MathExtensions::parseDouble("0.1", 0.0), 0.1);
  EXPECT_DOUBLE_EQ(MathExtensions::parseDouble("123456789.123456789", 0.0), 123456789.123456789);
  EXPECT_TRUE(std::isnan(MathExtensions::parseDouble("nan", 1.0)));
  // A value too small for a double becomes 0 and does not count as a failure, unlike the overflow
  // of "1e309".
  EXPECT_DOUBLE_EQ(MathExtensions::parseDouble("1e-400", 1.0), 0.0);
  EXPECT_DOUBLE_EQ(MathExtensions::parseDouble("1.5 -", 0.0), -1.5);
  EXPECT_DOUBLE_EQ(MathExtensions::parseDouble("1e309", 1.5), 1.5) << "beyond double range fails";
  EXPECT_DOUBLE_EQ(MathExtensions::parseDouble("1e39", 1.5), 1e39);
  EXPECT_DOUBLE_EQ(MathExtensions::parseDouble("", 1.5), 1.5);
}

TEST(MathExtensionsParseBool, FollowsTheFirstLetterRule) {
  struct Case {
    const char* text;
    bool expected;
  };
  // A leading y or 1 means true, while a leading t needs exactly four characters. Length is
  // counted in characters, not UTF-8 bytes: "trüe" has five bytes but four characters and passes,
  // while "tñx" has four bytes but three characters and does not.
  const Case cases[] = {{"Yes", true},  {"y", true},      {"1", true},      {"10", true},   {"true", true},
                        {"TRUE", true}, {"tttt", true},   {"truth", false}, {"t", false},   {"no", false},
                        {"0", false},   {"false", false}, {"off", false},   {" yes", false},
                        {"trüe", true}, {"tñx", false}};
  for (const auto& c : cases) {
    // The default is the opposite of the expected answer, so a row that fell back to it would
    // fail.
    EXPECT_EQ(MathExtensions::parseBool(c.text, !c.expected), c.expected) << c.text;
  }
  EXPECT_TRUE(MathExtensions::parseBool("", true));
  EXPECT_FALSE(MathExtensions::parseBool("", false));
  EXPECT_TRUE(MathExtensions::parseBool(std::optional<std::string>(), true));
}

}  // namespace
}  // namespace carom
