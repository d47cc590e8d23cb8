/*
 * Turns expression text into a number in three steps: tokenize() splits it, convertToPostfix()
 * reorders the tokens by precedence with an operator stack, and evaluateExpression() reduces the
 * postfix list to one value. Intermediate results travel as text, and evaluateToken() converts
 * them when an operator needs them, asking intForVariable for names. That function is the state
 * kept between calls, so a result depends on the one installed last.
 */
#include "engine/expressions/LogicEvaluator.h"

#include <algorithm>
#include <array>

#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"

namespace carom {

namespace {
constexpr std::array<std::string_view, 12> kOperators = {"+", "-", "*", "/", "=", "!=", "<", ">", "<=", ">=", "&", "|"};
constexpr std::string_view kSyntaxError = "Cannot evaluate expression. Syntax Error.";
// Two-character operators travel through the tokenizer as one placeholder character each.
constexpr std::array<std::pair<std::string_view, char>, 3> kPlaceholders = {{{">=", '$'}, {"<=", '#'}, {"!=", '~'}}};

std::string replaceAll(std::string text, std::string_view from, char to) {
  // The search resumes just after the placeholder it wrote, so each step moves forward and the
  // loop ends.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
    text.replace(at, from.size(), 1, to);
  }
  return text;
}

// The placeholders $, # and ~ belong here too, because the tokenizer sees them in place of the
// two-character operators.
bool isTokenCharacter(char c) { return std::string_view("+-*/&|$#~><=()").find(c) != std::string_view::npos; }

std::string tokenText(char c) {
  for (const auto& [text, placeholder] : kPlaceholders) {
    if (placeholder == c) return std::string(text);
  }
  return std::string(1, c);
}

// Wrapping arithmetic without signed overflow.
std::int32_t wrap(std::uint32_t value) { return static_cast<std::int32_t>(value); }
}  // namespace

LogicEvaluator::LogicEvaluator()
    : intForVariable([](const std::string& token) {
        KDebug::Log("CANNOT PARSE TOKEN: " + token);
        return std::int32_t{0};
      }) {}

std::int32_t LogicEvaluator::evaluateString(std::string_view raw, VariableFunction variableFunction) {
  intForVariable = std::move(variableFunction);
  // The added parentheses make addParenthesis() leave the text as it is, so in this overload
  // precedence and the caller's own parentheses alone decide the order.
  return evaluateString("(" + std::string(raw) + ")");
}

std::int32_t LogicEvaluator::evaluateString(std::string_view raw) {
  return evaluateExpression(convertToPostfix(tokenize(raw)));
}

std::string LogicEvaluator::addParenthesis(std::string_view raw) {
  if (raw.find('(') != std::string_view::npos) return std::string(raw);
  // Grouping by & and then by | still balances: "a&b|c" becomes "(a) & (b|c)" and then "((a) & (b)
  // | (c))". As & and | share one precedence, this runs from left to right.
  return addParenthesis(addParenthesis(raw, "&"), "|");
}

std::string LogicEvaluator::addParenthesis(std::string_view raw, std::string_view separator) {
  // Only the separator's first character is searched for, while the whole separator is written
  // back, so it should be a single character.
  if (separator.empty() || raw.find(separator.front()) == std::string_view::npos) return std::string(raw);
  std::string grouped = "(";
  for (const char c : raw) {
    if (c == separator.front()) {
      grouped += ") ";
      grouped += separator;
      grouped += " (";
    } else {
      grouped += c;
    }
  }
  grouped += ")";
  return grouped;
}

std::vector<std::string> LogicEvaluator::tokenize(std::string_view raw) const {
  std::string text = addParenthesis(raw);
  // This has to happen before the scan, which looks at one character at a time and would split
  // ">=" into ">" and "=". tokenText() restores the original spelling.
  for (const auto& [from, placeholder] : kPlaceholders) text = replaceAll(std::move(text), from, placeholder);

  std::vector<std::string> tokens;
  std::string current;
  const auto complete = [&] {
    if (!current.empty()) tokens.push_back(std::move(current));
    current.clear();
  };
  for (const char c : text) {
    // After an operator or "(" a minus is a sign and stays with the digits that follow: "3 * -2"
    // gives "3", "*" and "-2".
    if (c == '-' && (tokens.empty() || isOperator(tokens.back()) || tokens.back() == "(")) {
      current += c;
    } else if (c == ' ') {
      complete();
    } else if (isTokenCharacter(c)) {
      complete();
      tokens.push_back(tokenText(c));
    } else {
      current += c;
    }
  }
  complete();
  return tokens;
}

std::vector<std::string> LogicEvaluator::convertToPostfix(const std::vector<std::string>& tokens) const {
  std::vector<std::string> output;
  std::vector<std::string> stack;
  for (const std::string& token : tokens) {
    if (isOperator(token)) {
      // Popping on equal precedence makes operators group to the left: "8 - 2 - 1" becomes 8 2 - 1
      // - and gives 5, not 7.
      while (!stack.empty() && isOperator(stack.back()) && precedenceLessThanOrEqual(token, stack.back())) {
        output.push_back(std::move(stack.back()));
        stack.pop_back();
      }
      stack.push_back(token);
    } else if (token == "(") {
      stack.push_back(token);
    } else if (token == ")") {
      while (!stack.empty() && stack.back() != "(") {
        output.push_back(std::move(stack.back()));
        stack.pop_back();
      }
      if (stack.empty()) {
        // Unmatched: left in the output so that evaluation reports the syntax error.
        output.push_back(token);
      } else {
        // Drops the matching "(", which has done its work as a barrier for the operators inside.
        stack.pop_back();
      }
    } else {
      output.push_back(token);
    }
  }
  while (!stack.empty()) {
    output.push_back(std::move(stack.back()));
    stack.pop_back();
  }
  return output;
}

std::int32_t LogicEvaluator::evaluateExpression(const std::vector<std::string>& postfix) const {
  std::vector<std::string> stack;
  for (const std::string& token : postfix) {
    if (token == ")") {
      KDebug::Log(kSyntaxError);
      return 0;
    }
    if (!isOperator(token)) {
      stack.push_back(token);
      continue;
    }
    if (stack.size() < 2) {
      KDebug::Log(kSyntaxError);
      return 0;
    }
    // The right operand was pushed last, so it comes off first; swapping the two would reverse -
    // and / as well as the orderings. Both sides are evaluated even for & and |, so the variable
    // function runs for both, the right one first.
    const std::int32_t right = evaluateToken(stack.back());
    stack.pop_back();
    const std::int32_t left = evaluateToken(stack.back());
    stack.pop_back();
    stack.push_back(std::to_string(evaluateOperation(left, right, token)));
  }
  if (stack.empty()) {
    KDebug::Log(kSyntaxError);
    return 0;
  }
  return evaluateToken(stack.back());
}

bool LogicEvaluator::isOperator(std::string_view token) {
  return std::find(kOperators.begin(), kOperators.end(), token) != kOperators.end();
}

// A higher number binds tighter. As only the first character is looked at, "<=" ranks with "<" at
// 3, while "!=" falls to the default 2 beside "=", "*" and "/".
int LogicEvaluator::operatorPrecedence(char character) {
  switch (character) {
    case '&':
    case '|':
      return 4;
    case '<':
    case '>':
      return 3;
    case '+':
    case '-':
      return 1;
    default:
      return 2;
  }
}

bool LogicEvaluator::precedenceLessThanOrEqual(std::string_view op1, std::string_view op2) {
  const char first1 = op1.empty() ? '\0' : op1.front();
  const char first2 = op2.empty() ? '\0' : op2.front();
  return operatorPrecedence(first1) <= operatorPrecedence(first2);
}

std::int32_t LogicEvaluator::evaluateToken(const std::string& token) const {
  // A text is a number when two different defaults give the same answer.
  const int number = MathExtensions::parseInt(std::string_view(token), 0);
  if (number == MathExtensions::parseInt(std::string_view(token), 1)) return number;
  // Calling an empty std::function would throw, so a caller that installed none gets 0 for every
  // name.
  return intForVariable ? intForVariable(token) : 0;
}

std::int32_t LogicEvaluator::evaluateOperation(std::int32_t value1, std::int32_t value2, std::string_view operation) {
  // Unsigned arithmetic wraps by definition where signed overflow is undefined: 2147483647 + 1
  // gives -2147483648.
  const auto a = static_cast<std::uint32_t>(value1);
  const auto b = static_cast<std::uint32_t>(value2);
  if (operation == "+") return wrap(a + b);
  if (operation == "-") return wrap(a - b);
  if (operation == "*") return wrap(a * b);
  if (operation == "/") {
    // Division by zero answers 0 instead of stopping the program. Dividing by -1 is handled apart,
    // because the most negative value over -1 does not fit in 32 bits.
    if (value2 == 0) return 0;
    if (value2 == -1) return wrap(0u - a);  // the most negative value stays itself
    // Integer division cuts toward zero: -7 / 2 gives -3.
    return value1 / value2;
  }
  if (operation == "=") return value1 == value2 ? 1 : 0;
  if (operation == "!=") return value1 != value2 ? 1 : 0;
  if (operation == "<") return value1 < value2 ? 1 : 0;
  if (operation == ">") return value1 > value2 ? 1 : 0;
  if (operation == "<=") return value1 <= value2 ? 1 : 0;
  if (operation == ">=") return value1 >= value2 ? 1 : 0;
  if (operation == "&") return value1 != 0 && value2 != 0 ? 1 : 0;
  if (operation == "|") return value1 != 0 || value2 != 0 ? 1 : 0;
  return 0;
}

}  // namespace carom
