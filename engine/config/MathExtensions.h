#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

// Text-to-value parsers shared by the key store, command lines and state encodings. Numbers are read
// in the invariant form whatever the process locale: surrounding blanks, a leading or trailing sign
// (blanks may come before it), parentheses for a negative value, "," group separators in the integer part, a "." decimal point and
// an exponent. An absent text gives the default.
class MathExtensions {
 public:
  // A fraction is accepted only when it is zero ("5.0"); outside 32 bits gives the default.
  static int parseInt(std::string_view raw, int defaultValue);
  static int parseInt(const std::optional<std::string>& raw, int defaultValue);
  static int parseInt(const char* raw, int defaultValue);

  // Not-a-number and a value beyond float range give the default; "Infinity" spelled out is kept.
  static float parseFloat(std::string_view raw, float defaultValue);
  static float parseFloat(const std::optional<std::string>& raw, float defaultValue);
  static float parseFloat(const char* raw, float defaultValue);

  // Not-a-number is answered like any other value; beyond double range gives the default.
  static double parseDouble(std::string_view raw, double defaultValue);
  static double parseDouble(const std::optional<std::string>& raw, double defaultValue);
  static double parseDouble(const char* raw, double defaultValue);

  // Empty text gives the default; true when the text begins with "y" or "1" (any case), or is four
  // characters long and begins with "t"; everything else is false.
  static bool parseBool(std::string_view raw, bool defaultValue);
  static bool parseBool(const std::optional<std::string>& raw, bool defaultValue);
  static bool parseBool(const char* raw, bool defaultValue);
};

}  // namespace carom
