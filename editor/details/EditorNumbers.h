#pragma once

#include <string>
#include <string_view>

namespace carom {

// How the editor's value items write and read numbers: the display patterns "N0" and "N3" (digit
// grouping, no or three decimals, as en-US writes them) and typed text.
class EditorNumbers {
 public:
  static constexpr std::string_view kIntegerPattern = "N0";
  static constexpr std::string_view kDecimalPattern = "N3";

  static std::string format(double value, std::string_view pattern);
  // The whole text as an integer (a fraction does not parse), or as a decimal number; 0 when it
  // does not parse.
  static double parse(std::string_view typed, bool onlyInts);
};

}  // namespace carom
