#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

// How CaseInsensitiveContains compares. The culture kinds compare like their ordinal twins: the game
// folds case in ASCII only, the same on every device.
enum class StringComparison { Ordinal, OrdinalIgnoreCase, CurrentCulture, CurrentCultureIgnoreCase };

// Text tests used on keys, identifiers, file names and configuration lines, often in tight loops.
// Texts are UTF-8; comparing bytes gives the same answers as comparing UTF-16 units would for any
// well-formed text. std::nullopt stands for a null text.
class StringExtensions {
 public:
  // True when `value` is a prefix of `source`; false when either is null. An empty value matches
  // any non-null source. Plain, case-sensitive; allocates nothing.
  static bool StartsWithFast(std::optional<std::string_view> source, std::optional<std::string_view> value) {
    if (!source || !value || value->size() > source->size()) return false;
    for (std::size_t i = 0; i < value->size(); ++i) {
      if ((*source)[i] != (*value)[i]) return false;
    }
    return true;
  }

  // True when `value` is a suffix of `source`, compared from the last unit backwards; the null and
  // empty rules are those of StartsWithFast.
  static bool EndsWithFast(std::optional<std::string_view> source, std::optional<std::string_view> value) {
    if (!source || !value || value->size() > source->size()) return false;
    const std::size_t offset = source->size() - value->size();
    for (std::size_t i = value->size(); i > 0; --i) {
      if ((*source)[offset + i - 1] != (*value)[i - 1]) return false;
    }
    return true;
  }

  // `text` without the white space (blank, tab, line breaks) at either end.
  static std::string_view Trim(std::string_view text);

  // `text` with its first occurrence of `search` replaced; `text` unchanged when there is none.
  static std::string ReplaceFirst(std::string_view text, std::string_view search, std::string_view replace);

  // Replaces every occurrence of `search` (not empty) in `text`, left to right, never inside a
  // replacement just made.
  static void ReplaceAll(std::string& text, std::string_view search, std::string_view replace);

  // True when `value` occurs in `text` under the comparison; an empty value always occurs.
  static bool CaseInsensitiveContains(std::string_view text, std::string_view value,
                                      StringComparison stringComparison = StringComparison::CurrentCultureIgnoreCase);
};

}  // namespace carom
