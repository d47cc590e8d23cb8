#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

class Command;

// Text helpers shared by the row and weight-table lines.
class RowLineText {
 public:
  // Invariant digits with "," grouping: 1234.5 gives "1,234.50" and "1,235".
  static std::string twoDecimals(float value);
  static std::string noDecimals(float value);
  // Tab-joined; an empty field is written as a blank, since the line reader drops empty fields and
  // every later field would shift by one.
  static std::string joinFields(const std::vector<std::string>& fields);
  // Field i as text; "" past the end of the line, and for a field of blanks only.
  static std::string textField(const Command& line, int i);
  // The record name of an export: withName, or the record's id.
  static std::string nameFor(std::optional<std::string_view> withName, const std::string& itemID);
  // Nearest whole number, halves to the even neighbour.
  static long roundHalfEven(float value);
};

}  // namespace carom
