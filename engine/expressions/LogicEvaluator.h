#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

// Evaluates integer expressions written as text: numbers and named variables joined by
// + - * / = != < > <= >= & | and parentheses, in 32-bit integers that wrap. Comparisons give 1 or 0,
// & and | treat any non-zero value as true. Malformed text never throws: it logs and counts as 0.
// The last variable function stays in place for later calls. Main thread only.
class LogicEvaluator {
 public:
  using VariableFunction = std::function<std::int32_t(const std::string& token)>;

  // Installs the default variable function, which logs the unknown token and answers 0.
  LogicEvaluator();

  // Keeps `variableFunction` for this and later calls and evaluates "(" + raw + ")".
  std::int32_t evaluateString(std::string_view raw, VariableFunction variableFunction);
  // Evaluates `raw` as written, grouping around & and | first when it holds no parenthesis.
  std::int32_t evaluateString(std::string_view raw);

  std::vector<std::string> tokenize(std::string_view raw) const;
  std::vector<std::string> convertToPostfix(const std::vector<std::string>& tokens) const;
  std::int32_t evaluateExpression(const std::vector<std::string>& postfix) const;

  // Puts every piece between & (then between |) in its own parentheses; text holding "(" is kept.
  static std::string addParenthesis(std::string_view raw);
  static std::string addParenthesis(std::string_view raw, std::string_view separator);

  static bool isOperator(std::string_view token);
  // 4 for & and |, 3 for < and >, 1 for + and -, 2 otherwise; decided by the first character.
  static int operatorPrecedence(char character);
  static bool precedenceLessThanOrEqual(std::string_view op1, std::string_view op2);

  // The token's number, else the variable function's value for it.
  std::int32_t evaluateToken(const std::string& token) const;
  // Any other operation text gives 0.
  static std::int32_t evaluateOperation(std::int32_t value1, std::int32_t value2, std::string_view operation);

  VariableFunction intForVariable;
};

}  // namespace carom
