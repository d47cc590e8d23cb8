/*
 * Breaks a number into three-digit text groups by repeated division by 1000, then builds the
 * printed forms from those groups. Loading must come first, because the printing methods read only
 * the groups left by the last load. The group texts and the names are looked up in tables built
 * once and shared, while each instance reuses one scratch string for its output.
 */
#include "foundation/numbers/DoubleToString.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/logging/KDebug.h"

namespace carom {
namespace {

// Two spellings are kept because only the leading group drops its zeros: 1007 needs "1" and then
// "007".
struct TupleTables {
  std::vector<std::string> allTuples;         // "000" to "999"
  std::vector<std::string> nonZeroLeadTuples;  // "0" to "99"
  std::vector<std::string> numberNamesForTupleCount;

  TupleTables() {
    allTuples.reserve(1000);
    nonZeroLeadTuples.reserve(100);
    for (int n = 0; n < 1000; ++n) {
      allTuples.push_back(fmt::format("{:03}", n));
      if (n < 100) nonZeroLeadTuples.push_back(fmt::format("{}", n));
    }
    // Indexed directly by the number of groups, so two groups find "thousand" at index 2. The
    // extra "hundred" at index 0 answers for an instance with nothing loaded. The last index is
    // 34.
    numberNamesForTupleCount = {"hundred",
                                "hundred",
                                "thousand",
                                "million",
                                "billion",
                                "trillion",
                                "quadrillion",
                                "quintillion",
                                "sextillion",
                                "septillion",
                                "octillion",
                                "nonillion",
                                "decillion",
                                "undecillion",
                                "duodecillion",
                                "tredecillion",
                                "quattuordecillion",
                                "quindecillion",
                                "sexdecillion",
                                "septendecillion",
                                "octodecillion",
                                "novemdecillion",
                                "vigintillion",
                                "unvigintillion",
                                "duovigintillion",
                                "trevigintillion",
                                "quattuorvigintillion",
                                "quinvigintillion",
                                "sexvigintillion",
                                "septenvigintillion",
                                "octovigintillion",
                                "novemvigintillion",
                                "trigintillion",
                                "untrigintillion",
                                "duotrigintillion"};
  }
};

const TupleTables& tables() {
  // Built on the first call and kept for the life of the process.
  static const TupleTables built;
  return built;
}

}  // namespace

DoubleToString::DoubleToString() {
  numberTuples.reserve(15);
  numberString.reserve(12);
}

void DoubleToString::loadTuples(double theNumber) {
  numberTuples.clear();
  // Dividing an infinity or not-a-number never falls below 1000.
  addTuples(std::isfinite(theNumber) ? theNumber : 0.0);
}

// Recurses to the leading group first, so the groups are appended most significant first. For
// 1234567.89 the calls go down through 1234.56789 to 1.23456789, which adds "1"; unwinding then
// adds "234" and "567".
void DoubleToString::addTuples(double theNumber) {
  const TupleTables& groups = tables();
  if (theNumber < 1000) {
    const auto n = static_cast<std::int64_t>(theNumber);
    if (n < 0) {
      // Values of -1 and below land here; those between -1 and 0 truncate to 0 and take the next
      // branch, with the same text.
      numberTuples.push_back(groups.nonZeroLeadTuples[0]);
    } else if (n < 100) {
      numberTuples.push_back(groups.nonZeroLeadTuples[static_cast<std::size_t>(n)]);
    } else {
      // From 100 to 999 the padded text has no leading zero, so the full table also serves a
      // leading group.
      numberTuples.push_back(groups.allTuples[static_cast<std::size_t>(n)]);
    }
    return;
  }
  addTuples(theNumber / 1000);
  const auto rest = static_cast<std::int64_t>(theNumber - std::floor(theNumber / 1000) * 1000);
  // For very large doubles the subtraction is inexact and may leave 0 to 999; the clamp keeps the
  // table index valid.
  numberTuples.push_back(groups.allTuples[static_cast<std::size_t>(std::clamp<std::int64_t>(rest, 0, 999))]);
}

std::string DoubleToString::digits() const {
  // The scratch string is shared by the printing methods, so each clears it first; callers receive
  // their own copy.
  numberString.clear();
  for (const std::string& group : numberTuples) numberString += group;
  return numberString;
}

std::string DoubleToString::numberForTuples(std::int32_t tupleCount) const {
  numberString.clear();
  // The short form needs a second group to put after the point, so a lone group is printed whole
  // even when tupleCount is 0. With tupleCount 2, "1", "234", "567" becomes "1.234": the third
  // group is dropped without rounding. The signed comparison also keeps a negative tupleCount
  // meaningful.
  if (static_cast<std::int64_t>(numberTuples.size()) > tupleCount && numberTuples.size() >= 2) {
    numberString += numberTuples[0];
    numberString += decimalPoint;
    numberString += numberTuples[1];
    return numberString;
  }
  for (std::size_t i = 0; i < numberTuples.size(); ++i) {
    if (i > 0) numberString += separator;
    numberString += numberTuples[i];
  }
  return numberString;
}

std::string DoubleToString::numberName() const {
  const std::vector<std::string>& names = tables().numberNamesForTupleCount;
  KDebug::LogBlue("tuple count: " + std::to_string(numberTuples.size()));
  KDebug::LogBlue("name count: " + std::to_string(names.size()));
  // The table ends at 34 groups; from 35 on the exponent form takes over.
  if (numberTuples.size() < names.size()) return names[numberTuples.size()];
  return numberExponent();
}

std::string DoubleToString::numberExponent() const {
  return "x10e" + std::to_string(static_cast<std::int64_t>(numberTuples.size()) - 2);
}

}  // namespace carom
