/*
 * Parses text into bools, integers and floating-point values without using the process locale.
 * scanNumber checks the whole text and reduces it to sign, digits and a power of ten; toInt and
 * toFloating then convert that to the target type. Integers stay in digit form throughout, so no
 * floating-point rounding touches them. Failure travels as an empty optional up to the public
 * parsers, which turn it into the caller's default.
 */
#include "engine/config/MathExtensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmedNumber(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A number as read from text: value = digits x 10^exponent, sign apart. Leading zeros are dropped.
struct ScannedNumber {
  bool negative = false;
  // Empty means the value is zero.
  std::string digits;
  // Drops by one for each digit after the point: "12.50" gives digits "1250" and exponent -2.
  std::int64_t exponent = 0;
};

// Exponents beyond this are infinite or zero for every type we parse into; the cap keeps the
// arithmetic below from overflowing on absurd inputs.
constexpr std::int64_t kExponentCap = 100000;

// Accepts the text only if all of it is used. "(1,250.50)" gives negative, digits "125050" and
// exponent -2.
std::optional<ScannedNumber> scanNumber(std::string_view text) {
  text = trimmedNumber(text);
  ScannedNumber number;
  std::size_t i = 0;
  bool leadingSign = false;
  bool parentheses = false;
  // A parenthesis takes the place of a leading sign, so "(-5)" finds no digit after it and fails.
  if (i < text.size() && text[i] == '(') {
    parentheses = true;
    number.negative = true;
    ++i;
  } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    leadingSign = true;
    number.negative = text[i] == '-';
    ++i;
  }

  bool sawDigit = false;
  bool sawPoint = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      sawDigit = true;
      if (!number.digits.empty() || c != '0') number.digits.push_back(c);
      // Counts dropped zeros too: "0.05" keeps the digit "5" with exponent -2.
      if (sawPoint) --number.exponent;
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
    } else if (c == ',' && sawDigit && !sawPoint) {
      continue;
    } else {
      break;
    }
  }
  // Rejects "", "-" and "."; "5." and ".5" both pass.
  if (!sawDigit) return std::nullopt;
  // Dropped leading zeros after the point still shifted the exponent; zeros before any significant
  // digit carry no value, so a zero mantissa is simply 0.
  if (number.digits.empty()) number.exponent = 0;

  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      negativeExponent = text[j] == '-';
      ++j;
    }
    // An "e" without digits is left unread, and the check for leftover text then rejects "5e".
    if (j < text.size() && isDigit(text[j])) {
      std::int64_t exponent = 0;
      for (; j < text.size() && isDigit(text[j]); ++j) {
        // Further digits are still consumed once the cap is reached, but the value stops growing,
        // at 999999 at most.
        if (exponent < kExponentCap) exponent = exponent * 10 + (text[j] - '0');
      }
      number.exponent += negativeExponent ? -exponent : exponent;
      i = j;
    }
  }

  // Blanks may part the number from a closing parenthesis or a trailing sign: "(5 )", "7 +".
  std::size_t closing = i;
  while (closing < text.size() && isBlank(text[closing])) ++closing;
  if (parentheses) {
    if (closing >= text.size() || text[closing] != ')') return std::nullopt;
    i = closing + 1;
  } else if (!leadingSign && closing < text.size() && (text[closing] == '+' || text[closing] == '-')) {
    number.negative = text[closing] == '-';
    i = closing + 1;
  }
  if (i != text.size()) return std::nullopt;
  return number;
}

// Succeeds only for whole values that fit an int. "5.0" arrives as "50" with exponent -1, and its
// last digit is a zero that can go; "5.5" fails.
std::optional<int> toInt(const ScannedNumber& number) {
  std::string digits = number.digits;
  if (number.exponent < 0) {
    const auto fraction = static_cast<std::size_t>(-number.exponent);
    // More fraction places than digits means a value below 1, as in "0.05", which is whole only
    // when it is zero.
    if (fraction > digits.size()) return digits.empty() ? std::optional<int>(0) : std::nullopt;
    for (std::size_t k = digits.size() - fraction; k < digits.size(); ++k) {
      if (digits[k] != '0') return std::nullopt;
    }
    digits.resize(digits.size() - fraction);
  } else if (!digits.empty()) {
    // Checked before the zeros are appended, so "1e999999" fails without building a huge string.
    // Ten digits are enough for any int.
    if (static_cast<std::int64_t>(digits.size()) + number.exponent > 10) return std::nullopt;
    digits.append(static_cast<std::size_t>(number.exponent), '0');
  }
  if (digits.empty()) return 0;
  if (digits.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  if (number.negative) value = -value;
  // Tested after the sign is applied, so "-2147483648" passes and "2147483648" fails.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// These words hold no digits, so scanNumber would reject them.
std::optional<double> specialValue(std::string_view text) {
  text = trimmedNumber(text);
  if (AsciiCase::equal(text, "NaN")) return std::numeric_limits<double>::quiet_NaN();
  if (AsciiCase::equal(text, "Infinity") || AsciiCase::equal(text, "+Infinity")) {
    return std::numeric_limits<double>::infinity();
  }
  if (AsciiCase::equal(text, "-Infinity")) return -std::numeric_limits<double>::infinity();
  return std::nullopt;
}

template <class F>
std::optional<F> toFloating(std::string_view text) {
  if (const auto special = specialValue(text)) return static_cast<F>(*special);
  const auto number = scanNumber(text);
  if (!number) return std::nullopt;
  // Keeps the sign of zero: "-0" gives negative zero.
  if (number->digits.empty()) return number->negative ? -F(0) : F(0);
  // The rebuilt text, "1250e-2" for "12.50", has no signs, separators or blanks in front that
  // from_chars would refuse.
  const std::string plain = number->digits + "e" + std::to_string(number->exponent);
  F value{};
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // from_chars reports both extremes with the same error, so the size is judged from digit count
  // plus exponent: for a float "1e39" gives 40 and fails, "1e-60" gives -59 and becomes zero.
  if (error == std::errc::result_out_of_range) {
    // Too large for the type is a failed parse; too small is zero.
    const bool huge = static_cast<std::int64_t>(number->digits.size()) + number->exponent > 0;
    if (huge) return std::nullopt;
    value = F(0);
  } else if (error != std::errc() || end != plain.data() + plain.size()) {
    return std::nullopt;
  }
  return number->negative ? -value : value;
}

}  // namespace

int MathExtensions::parseInt(std::string_view raw, int defaultValue) {
  const auto number = scanNumber(raw);
  if (!number) return defaultValue;
  return toInt(*number).value_or(defaultValue);
}

// Because a parsed not-a-number also gives the default, a caller can pass not-a-number as the
// default to detect failure, as colorWithString does.
float MathExtensions::parseFloat(std::string_view raw, float defaultValue) {
  const auto value = toFloating<float>(raw);
  if (!value || std::isnan(*value)) return defaultValue;
  return *value;
}

double MathExtensions::parseDouble(std::string_view raw, double defaultValue) {
  return toFloating<double>(raw).value_or(defaultValue);
}

// Blanks are not trimmed, so " yes" is false. "True" and "10" are true, "t" and "on" are false.
bool MathExtensions::parseBool(std::string_view raw, bool defaultValue) {
  if (raw.empty()) return defaultValue;
  const char first = AsciiCase::lower(raw.front());
  // Four characters, not four bytes: UTF-8 continuation bytes do not start a character.
  const auto characters = std::count_if(raw.begin(), raw.end(), [](char c) { return (c & 0xC0) != 0x80; });
  return first == 'y' || first == '1' || (characters == 4 && first == 't');
}

// The explicit view selects the overload that does the parsing; the other optional and pointer
// forms work the same way.
int MathExtensions::parseInt(const std::optional<std::string>& raw, int defaultValue) {
  return raw ? parseInt(std::string_view(*raw), defaultValue) : defaultValue;
}
// The null test must come first, since a string_view cannot be built from a null pointer.
int MathExtensions::parseInt(const char* raw, int defaultValue) {
  return raw ? parseInt(std::string_view(raw), defaultValue) : defaultValue;
}
float MathExtensions::parseFloat(const std::optional<std::string>& raw, float defaultValue) {
  return raw ? parseFloat(std::string_view(*raw), defaultValue) : defaultValue;
}
float MathExtensions::parseFloat(const char* raw, float defaultValue) {
  return raw ? parseFloat(std::string_view(raw), defaultValue) : defaultValue;
}
double MathExtensions::parseDouble(const std::optional<std::string>& raw, double defaultValue) {
  return raw ? parseDouble(std::string_view(*raw), defaultValue) : defaultValue;
}
double MathExtensions::parseDouble(const char* raw, double defaultValue) {
  return raw ? parseDouble(std::string_view(raw), defaultValue) : defaultValue;
}
bool MathExtensions::parseBool(const std::optional<std::string>& raw, bool defaultValue) {
  return raw ? parseBool(std::string_view(*raw), defaultValue) : defaultValue;
}
bool MathExtensions::parseBool(const char* raw, bool defaultValue) {
  return raw ? parseBool(std::string_view(raw), defaultValue) : defaultValue;
}

}  // namespace carom
