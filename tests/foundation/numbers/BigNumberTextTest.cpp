/*
 * Covers two ways of turning a large double into short text plus a name such as million. One keeps
 * a set number of decimals and cuts the rest; the other splits the number into groups of three
 * digits and joins as many as asked for. Both fall back to a power of ten past the last name, and
 * the tables fix the edges: rounding, negatives, infinity and NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/numbers/DoubleToString.h"
#include "foundation/numbers/FastLossyDoubleToString.h"

namespace carom {
namespace {

TEST(FastLossyDoubleToString, NamesNumbersFromTheCutOffAndCutsTheirDigits) {
  struct Case {
    double number;
    const char* digits;
    const char* name;  // empty: no name needed
  };
  // From the cut-off up, digits are cut: 12345678 / 1e6 = 12.345678 gives 12.345. Below it the
  // number is rounded to a whole one, and the cut-off is compared before rounding, so 999999.5
  // prints as 1,000,000 without a name. Negatives stay unnamed at any size shown here, and -0.4
  // loses its sign. The last name covers 1e99 to 1e101; from 1e102 the exponent takes over.
  const Case cases[] = {
      {999999, "999,999", ""},
      {999999.5, "1,000,000", ""},
      {-5000000, "-5,000,000", ""},
      {0.4, "0", ""},
      {-0.4, "0", ""},
      {2.5, "3", ""},
      {1000000, "1.000", "million"},
      {12345678, "12.345", "million"},
      {123456789, "123.456", "million"},
      {1234567890, "1.234", "billion"},
      {999999999999.0, "999.999", "billion"},
      {1e33, "1.000", "decillion"},
      {1e101, "100.000", "duotrigintillion"},
      {1e102, "1.000", "E+102"},
      {5e103, "5.000", "E+103"},
      {std::numeric_limits<double>::max(), "1.797", "E+308"},
  };
  FastLossyDoubleToString text(1000000, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    text.setDouble(c.number);
    EXPECT_EQ(text.digits(), c.digits);
    EXPECT_EQ(text.needsName, *c.name != '\0');
    if (text.needsName) {
      EXPECT_EQ(text.numberName(), c.name);
    }
  }
}

TEST(FastLossyDoubleToString, NonFiniteNumbersNeedNoNameAndNothingNamedGivesNoName) {
  FastLossyDoubleToString text(1000000, 3);
  // Before the first setDouble there is no name to give.
  EXPECT_EQ(text.numberName(), "");
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& [number, digits] : std::vector<std::pair<double, std::string>>{
           {inf, "Infinity"}, {-inf, "-Infinity"}, {std::nan(""), "NaN"}}) {
    text.setDouble(number);
    EXPECT_EQ(text.digits(), digits);
    EXPECT_FALSE(text.needsName);
  }
}

TEST(FastLossyDoubleToString, PrecisionSetsTheDecimalsKept) {
  FastLossyDoubleToString one(1000, 1);
  // 98765 / 1000 = 98.765; rounding would give 98.8, cutting gives 98.7.
  one.setDouble(98765);
  EXPECT_EQ(one.digits(), "98.7");
  EXPECT_EQ(one.numberName(), "thousand");
  FastLossyDoubleToString ten(1000, 10);
  ten.setDouble(1234567890123.0);
  EXPECT_EQ(ten.digits(), "1.2345678901");
}

TEST(DoubleToString, SplitsIntoGroupsOfThreeDigits) {
  struct Case {
    double number;
    std::vector<std::string> groups;
    const char* name;
    const char* shortForm;  // numberForTuples(2)
  };
  // Fractions are dropped, not rounded: 999.99 gives 999. Negative, infinite and NaN input all
  // become the single group 0, and a single group is named hundred whatever its value.
  const Case cases[] = {
      {42, {"42"}, "hundred", "42"},
      {-7, {"0"}, "hundred", "0"},
      {999.99, {"999"}, "hundred", "999"},
      {5000000, {"5", "000", "000"}, "million", "5.000"},
      {1234567.89, {"1", "234", "567"}, "million", "1.234"},
      {std::numeric_limits<double>::infinity(), {"0"}, "hundred", "0"},
      {std::nan(""), {"0"}, "hundred", "0"},
  };
  DoubleToString text;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    text.loadTuples(c.number);
    EXPECT_EQ(text.tuples(), c.groups);
    EXPECT_EQ(text.numberName(), c.name);
    EXPECT_EQ(text.numberForTuples(2), c.shortForm);
  }
  text.loadTuples(5000000);
  EXPECT_EQ(text.digits(), "5000000");
  // Asking for all three groups gives the full number with commas; asking for fewer gives the
  // leading group, a dot and the next group.
  EXPECT_EQ(text.numberForTuples(3), "5,000,000");
  EXPECT_EQ(text.numberForTuples(1), "5.000");
}

TEST(DoubleToString, BeyondTheNamedGroupsTheNameIsTheExponent) {
  DoubleToString text;
  // 1e99 has 100 digits: 33 full groups and one leading digit, so 34 groups, the last count with a
  // name. 1e102 adds one more group.
  text.loadTuples(1e99);
  EXPECT_EQ(text.tuples().size(), 34u);
  EXPECT_EQ(text.numberName(), "duotrigintillion");
  text.loadTuples(1e102);
  EXPECT_EQ(text.tuples().size(), 35u);
  EXPECT_EQ(text.numberName(), "x10e33");
}

}  // namespace
}  // namespace carom
