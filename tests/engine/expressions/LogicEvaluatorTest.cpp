/*
 * Tests an integer expression evaluator that splits text into tokens, applies operators by
 * precedence and asks a function for the value of names. The entry that takes only an expression
 * first groups the sides of logical operators, while the entry that also takes a function does
 * not, and that function stays installed for later calls. Bad input never throws here: it gives 0
 * and logs an error. The fixture captures the log so that tests can check both the result and the
 * message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/expressions/LogicEvaluator.h"
#include "engine/logging/KDebug.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

constexpr std::string_view kSyntaxError = "Cannot evaluate expression. Syntax Error.";

class LogicEvaluatorTest : public ::testing::Test {
 protected:
  // The level is process-wide, so it is raised for these tests, which count log messages, and set
  // to None again afterwards.
  void SetUp() override { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  void TearDown() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  LogicEvaluator evaluator;
  Log::Capture log;
};

struct Case {
  const char* expression;
  std::int32_t expected;
};

TEST_F(LogicEvaluatorTest, PrecedenceSignsAndOperators) {
  // Comparisons bind tighter than plus: "1 + 2 < 4" is 1 + (2 < 4), which is 2. Division truncates
  // toward zero and gives 0 for a zero divisor, and of two values without an operator the last one
  // wins.
  const Case cases[] = {
      {"1 + 2 * 3", 7}, {"2 * 3 + 1", 7},    {"10 - 2 - 3", 5}, {"1 + 2 < 4", 2}, {"-5 + 2", -3}, {"3 - -2", 5},
      {"7 / 2", 3},     {"-7 / 2", -3},      {"7 / 0", 0},      {"3 != 4", 1},    {"3 != 3", 0},  {"3 = 3", 1},
      {"1 2", 2},       {"1,000 + 1", 1001}, {"(3)-2", 1},      {"4 >= 4", 1},    {"3 <= 2", 0},  {"2 > 1 | 0", 1},
      {"0 & 5", 0},     {"2 * (3 + 1)", 8},  {"5.0 * 2", 10},   {"1e2 + 1", 101},
  };
  for (const Case& c : cases) EXPECT_EQ(evaluator.evaluateString(c.expression), c.expected) << c.expression;
  EXPECT_EQ(log.count(std::string(kSyntaxError)), 0u);
}

TEST_F(LogicEvaluatorTest, ArithmeticWrapsAt32Bits) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // Results wrap as in two's complement: 65536 * 65536 is 2^32, which leaves 0. Plain signed
  // arithmetic would be undefined for these inputs.
  const Case cases[] = {
      {"2147483647 + 1", kMin},   {"-2147483648 - 1", 2147483647}, {"65536 * 65536", 0},
      {"-2147483648 / -1", kMin}, {"-2147483648 * -1", kMin},
  };
  for (const Case& c : cases) EXPECT_EQ(evaluator.evaluateString(c.expression), c.expected) << c.expression;
}

TEST_F(LogicEvaluatorTest, AMinusRightAfterAnOperandJoinsIt) {
  // "3-2" stays one token because the minus touches the operand before it. After a closing
  // parenthesis it is an operator, which is why "(3)-2" gives 1 in the first test.
  EXPECT_EQ(evaluator.tokenize("(3-2)"), (std::vector<std::string>{"(", "3-2", ")"}));
  EXPECT_EQ(evaluator.tokenize("a>=b!=c<=d"), (std::vector<std::string>{"a", ">=", "b", "!=", "c", "<=", "d"}));
}

TEST_F(LogicEvaluatorTest, GroupingAroundLogicalOperatorsOnlyForTheOneArgumentEntry) {
  const std::map<std::string, std::int32_t> vars = {{"x", 5}, {"y", 5}, {"a", 1}, {"b", 0}, {"c", 0}};
  // at() throws for a name outside the map, so this also shows that literals such as 3 are not
  // sent to the lookup.
  const auto lookup = [&vars](const std::string& name) { return vars.at(name); };
  // Here 3 & y is 1, then 5 > 1 is 1, and 1 < 2 gives 1. The grouped form on the next line is (5 >
  // 3) & (5 < 2), which is 0.
  EXPECT_EQ(evaluator.evaluateString("x > 3 & y < 2", lookup), 1);  // (x > (3 & y)) < 2
  EXPECT_EQ(evaluator.evaluateString("x > 3 & y < 2"), 0);          // the function stays installed
  EXPECT_EQ(LogicEvaluator::addParenthesis("a | b & c"), "((a ) | ( b ) & ( c))");
  // Both logical operators rank alike and run left to right: (1 | 0) & 0 is 0, whereas taking &
  // first would give 1.
  EXPECT_EQ(evaluator.evaluateString("a | b & c"), 0);  // (a | b) & c
  EXPECT_EQ(LogicEvaluator::addParenthesis("(a) & b"), "(a) & b");
}

TEST_F(LogicEvaluatorTest, UnknownNamesLogAndCountAsZeroUnderTheDefaultFunction) {
  EXPECT_EQ(evaluator.evaluateString("abc + 1"), 1);
  EXPECT_TRUE(log.contains("CANNOT PARSE TOKEN: abc"));
}

TEST_F(LogicEvaluatorTest, MalformedExpressionsLogTheSyntaxErrorAndGiveZero) {
  for (const char* expression : {"1 +", "", "()", "1 + 2)", ")", "* 3", "(1))"}) {
    // Clearing the log for each expression makes the count below mean exactly one error per
    // expression.
    log.clear();
    EXPECT_EQ(evaluator.evaluateString(expression), 0) << expression;
    EXPECT_EQ(log.count(std::string(kSyntaxError)), 1u) << expression;
  }
  // Empty text does not reach the function, otherwise the result would be 9.
  EXPECT_EQ(evaluator.evaluateString("", [](const std::string&) { return 9; }), 0);
}

TEST_F(LogicEvaluatorTest, AnUnmatchedOpeningParenthesisReadsAsAName) {
  // The lookup answers 40 for the parenthesis and -1 for anything else, so a result of 40 shows
  // that the stray parenthesis itself was looked up.
  EXPECT_EQ(evaluator.evaluateString("(1 + 2", [](const std::string& token) { return token == "(" ? 40 : -1; }), 40);
}

TEST_F(LogicEvaluatorTest, UnknownOperationsGiveZero) {
  EXPECT_EQ(LogicEvaluator::evaluateOperation(3, 4, "%"), 0);
  EXPECT_TRUE(LogicEvaluator::isOperator("<="));
  EXPECT_FALSE(LogicEvaluator::isOperator("!"));
}

}  // namespace
}  // namespace carom
