/*
 * Text formatting for the tab-separated record lines: numbers are printed with a fixed count of
 * decimals, then grouped in threes, and fields are joined or read back with blanks standing for
 * empty text.
 */
#include "levels/rows/RowLineText.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/commands/Command.h"

namespace carom {

namespace {

constexpr std::string_view kEmptyField = " ";

std::string grouped(std::string digits) {
  const std::size_t sign = (!digits.empty() && digits[0] == '-') ? 1 : 0;
  const std::size_t point = digits.find('.');
  std::size_t end = point == std::string::npos ? digits.size() : point;
  // Works leftwards from the decimal point, so a comma put in never shifts the places still to
  // come: "1234567.00" gets one at 4, then at 1. Counting the sign keeps "-123" from becoming
  // "-,123".
  while (end > sign + 3) {
    end -= 3;
    digits.insert(end, 1, ',');
  }
  return digits;
}

}  // namespace

std::string RowLineText::twoDecimals(float value) { return grouped(fmt::format("{:.2f}", value)); }

std::string RowLineText::noDecimals(float value) { return grouped(fmt::format("{:.0f}", value)); }

std::string RowLineText::joinFields(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += '\t';
    line += fields[i].empty() ? std::string_view(kEmptyField) : std::string_view(fields[i]);
  }
  return line;
}

std::string RowLineText::textField(const Command& line, int i) {
  const auto field = line[i];
  if (!field || field->find_first_not_of(' ') == std::string_view::npos) return std::string();
  return std::string(*field);
}

std::string RowLineText::nameFor(std::optional<std::string_view> withName, const std::string& itemID) {
  return withName ? std::string(*withName) : itemID;
}

// lrint follows the current rounding mode, by default to nearest even: 2.5 gives 2, 3.5 gives 4.
long RowLineText::roundHalfEven(float value) { return std::lrint(static_cast<double>(value)); }

}  // namespace carom
