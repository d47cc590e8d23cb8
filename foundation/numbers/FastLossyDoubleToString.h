#pragma once

#include <cstdint>
#include <string>

namespace carom {

// Shortens a large number for display: below the cut-off it is written whole with group
// separators ("999,999"); from the cut-off on it becomes the number divided by its power of a
// thousand, cut (not rounded) to `precision` decimals, plus the English name of that power
// ("12.345" and "million"). From 1e102 on the digits are the plain mantissa and the name is the
// exponent ("E+102"). One buffer per instance; main thread only.
class FastLossyDoubleToString {
 public:
  // The cut-off is at least 1 and the decimals between 1 and 10; values outside are clamped.
  FastLossyDoubleToString(double nameCutoff, std::int32_t decimals);

  void setDouble(double theNumber);
  // The digit text of the last number.
  const std::string& digits() const { return buffer; }
  // The name of the last number that needed one; empty before any did.
  std::string numberName() const;

  // The exponent of the last named number, as its scientific form ends: "E+006".
  std::string exponent;
  // True when the last setDouble gave digits that must be shown with numberName().
  bool needsName = false;

 private:
  void appendGrouped(double theNumber);
  void shiftDoubleString(const std::string& scientific, int shift, int precisionDigits);

  double cutoffForName;
  std::int32_t precision;
  std::string buffer;
};

}  // namespace carom
