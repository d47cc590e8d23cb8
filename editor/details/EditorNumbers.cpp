/*
 * Turns numbers into the grouped text the value items display, and typed text back into numbers.
 * Neither direction depends on the machine's thousands separator.
 */
#include "editor/details/EditorNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace carom {

std::string EditorNumbers::format(double value, std::string_view pattern) {
  const int decimals = pattern == kIntegerPattern ? 0 : 3;
  char digits[64];
  // Formatting the absolute value keeps a minus sign out of the digits that are grouped below.
  std::snprintf(digits, sizeof digits, "%.*f", decimals, std::fabs(value));
  std::string whole(digits);
  std::string fraction;
  if (const auto point = whole.find('.'); point != std::string::npos) {
    fraction = whole.substr(point);
    whole.resize(point);
  }
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A comma goes wherever the digits left are a multiple of three: 1234567 gets one before the 2
    // and one before the 5, giving 1,234,567.
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  // The sign needs a digit other than 0 after rounding, so -0.0004 reads 0.000.
  const bool negative = value < 0 && (grouped + fraction).find_first_not_of("0,.") != std::string::npos;
  return (negative ? "-" : "") + grouped + fraction;
}

double EditorNumbers::parse(std::string_view typed, bool onlyInts) {
  const char* first = typed.data();
  const char* last = typed.data() + typed.size();
  if (onlyInts) {
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(first, last, whole);
    return error == std::errc() && end == last ? static_cast<double>(whole) : 0.0;
  }
  double number = 0.0;
  const auto [end, error] = std::from_chars(first, last, number);
  return error == std::errc() && end == last && std::isfinite(number) ? number : 0.0;
}

}  // namespace carom
