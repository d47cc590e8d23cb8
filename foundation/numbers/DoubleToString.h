#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace carom {

// Splits a number into groups of three digits, most significant first (1234567.89 gives "1",
// "234", "567"), and prints them whole, grouped, shortened to "1.234" or named by group count.
// Fractions are dropped; negative numbers, infinities and not-a-number give the single group "0".
// Group texts come from tables shared by every instance. Main thread only.
class DoubleToString {
 public:
  DoubleToString();

  void loadTuples(double theNumber);
  // All groups with nothing between them.
  std::string digits() const;
  // With more groups than `tupleCount`: the first group, "." and the second ("1.234"); otherwise
  // every group joined with "," ("1,234,567").
  std::string numberForTuples(std::int32_t tupleCount) const;
  // "hundred" for one group, "thousand" for two, ... "duotrigintillion" for 34; beyond that the
  // exponent form of numberExponent().
  std::string numberName() const;
  // "x10e" and the group count minus 2.
  std::string numberExponent() const;

  const std::vector<std::string>& tuples() const { return numberTuples; }

  const std::string separator = ",";
  const std::string decimalPoint = ".";

 private:
  void addTuples(double theNumber);

  std::vector<std::string> numberTuples;
  mutable std::string numberString;
};

}  // namespace carom
