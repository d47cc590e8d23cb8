/*
 * Turns a double into short display text in one of two ways. Below the cut-off it is rounded and
 * grouped with commas; from the cut-off on, its scientific text is cut into digits and its
 * exponent kept for a later name lookup. The digits and the name are read separately after
 * setDouble, and needsName tells whether the name belongs to them. An exponent from an earlier
 * large number stays in place when a smaller one follows.
 */
#include "foundation/numbers/FastLossyDoubleToString.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

namespace carom {
namespace {

// Covers exponents 0 to 308, the full range of a finite double of at least 1.
constexpr int kExponents = 309;
// The 34 names cover three exponents each, which gives 0 to 101.
constexpr int kHighestNamedExponent = 101;
constexpr std::size_t kExponentSuffixLength = 5;  // "E+006"

// Short-scale names, one per power of a thousand from 10^0 to 10^99.
constexpr std::array<std::string_view, 34> kNames = {
    "hundred",          "thousand",        "million",          "billion",          "trillion",
    "quadrillion",      "quintillion",     "sextillion",       "septillion",       "octillion",
    "nonillion",        "decillion",       "undecillion",      "duodecillion",     "tredecillion",
    "quattuordecillion", "quindecillion",  "sexdecillion",     "septendecillion",  "octodecillion",
    "novemdecillion",   "vigintillion",    "unvigintillion",   "duovigintillion",  "trevigintillion",
    "quattuorvigintillion", "quinvigintillion", "sexvigintillion", "septenvigintillion", "octovigintillion",
    "novemvigintillion", "trigintillion",  "untrigintillion",  "duotrigintillion"};

// Built once per process: exponent to shift (exponent mod 3) and to name (the exponent suffix
// itself from 102 on). Indexed by the exponent the suffix spells.
struct ExponentTables {
  std::array<int, kExponents> shiftMap{};
  std::array<std::string, kExponents> nameMap;

  ExponentTables() {
    for (int e = 0; e < kExponents; ++e) {
      // The remainder is how many mantissa digits move in front of the point: exponent 7 gives
      // shift 1 and the name at index 2, "million".
      shiftMap[e] = e % 3;
      nameMap[e] = e <= kHighestNamedExponent ? std::string(kNames[e / 3]) : fmt::format("E+{:03}", e);
    }
  }
};

const ExponentTables& exponentTables() {
  static const ExponentTables built;
  return built;
}

// The three exponent digits of a suffix "E+ddd".
int exponentOf(std::string_view suffix) {
  return (suffix[2] - '0') * 100 + (suffix[3] - '0') * 10 + (suffix[4] - '0');
}

// "E12" form: one digit, ".", twelve digits, "E", the sign and at least three exponent digits.
std::string scientific(double value) {
  std::string text = fmt::format("{:.12E}", value);
  const std::size_t e = text.find('E');
  const std::size_t digits = text.size() - e - 2;
  if (digits < 3) text.insert(e + 2, 3 - digits, '0');
  return text;
}

}  // namespace

// A cut-off of at least 1 means that a number in scientific form never has a negative exponent,
// which the table lookups rely on.
FastLossyDoubleToString::FastLossyDoubleToString(double nameCutoff, std::int32_t decimals)
    : cutoffForName(std::max(nameCutoff, 1.0)), precision(std::clamp(decimals, 1, 10)) {
  buffer.reserve(15);
}

void FastLossyDoubleToString::setDouble(double theNumber) {
  buffer.clear();
  // Handled before the cut-off test, since every comparison with not-a-number is false and it
  // would otherwise reach the scientific path.
  if (std::isnan(theNumber)) {
    buffer = "NaN";
    needsName = false;
    return;
  }
  if (std::isinf(theNumber)) {
    buffer = theNumber > 0 ? "Infinity" : "-Infinity";
    needsName = false;
    return;
  }
  // Negative numbers always take this path, however large, because the cut-off is positive.
  if (theNumber < cutoffForName) {
    appendGrouped(theNumber);
    needsName = false;
    return;
  }
  needsName = true;
  // With precision 3, 12345678 becomes "1.234567800000E+007". The suffix "E+007" gives value 7 and
  // shift 1, so the digits read "12.345" and the name is "million".
  const std::string text = scientific(theNumber);
  exponent = text.substr(text.size() - kExponentSuffixLength);
  const int value = exponentOf(exponent);
  const int shift = value <= kHighestNamedExponent ? exponentTables().shiftMap[value] : 0;
  shiftDoubleString(text, shift, precision);
}

std::string FastLossyDoubleToString::numberName() const {
  // Before any number has needed a name the exponent is empty, and parsing it would read past its
  // end.
  if (exponent.size() != kExponentSuffixLength) return {};
  const int value = exponentOf(exponent);
  return value < kExponents ? exponentTables().nameMap[value] : exponent;
}

// "N0": rounded half away from zero, "," between groups of three.
void FastLossyDoubleToString::appendGrouped(double theNumber) {
  // Rounding comes after the cut-off test, so with a cut-off of 1000000 the value 999999.7 prints
  // as "1,000,000". A value such as -0.4 rounds to zero and gets no minus sign.
  const double rounded = std::round(theNumber);
  const std::string digits = fmt::format("{:.0f}", std::fabs(rounded));
  if (rounded < 0) buffer.push_back('-');
  // The first group takes what is left over from threes: seven digits start with one, six with a
  // full three.
  const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  buffer.append(digits, 0, lead);
  for (std::size_t at = lead; at < digits.size(); at += 3) {
    buffer.push_back(',');
    buffer.append(digits, at, 3);
  }
}

void FastLossyDoubleToString::shiftDoubleString(const std::string& text, int shift, int precisionDigits) {
  if (shift == 0) {
    // The extra two characters are the leading digit and the point: precision 3 copies "1.234".
    buffer.append(text, 0, static_cast<std::size_t>(precisionDigits) + 2);
    return;
  }
  buffer.push_back(text[0]);
  int beforePoint = 0;
  int afterPoint = 0;
  bool pointWritten = false;
  // Starts after the original point and writes a new one once `shift` digits have passed. The
  // twelve decimals are enough for the largest case, shift 2 plus precision 10.
  for (std::size_t at = 2; at < text.size() && text[at] != 'E'; ++at) {
    if (!pointWritten && beforePoint == shift) {
      buffer.push_back('.');
      pointWritten = true;
    }
    buffer.push_back(text[at]);
    if (!pointWritten) {
      ++beforePoint;
    } else if (++afterPoint == precisionDigits) {
      break;
    }
  }
}

}  // namespace carom
