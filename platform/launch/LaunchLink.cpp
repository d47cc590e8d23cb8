/*
 * Tells whether a word has the shape of a link and stores a link in the device preferences. keep
 * makes no check of its own, so callers test with looksLikeLink first.
 */
#include "platform/launch/LaunchLink.h"

#include <algorithm>
#include <cctype>

#include "platform/device/Preferences.h"

namespace carom {

bool LaunchLink::looksLikeLink(std::string_view word) {
  if (word.size() > kMaxLength) return false;
  const std::size_t mark = word.find("://");
  if (mark == std::string_view::npos || mark == 0 || mark + 3 >= word.size()) return false;
  const std::string_view scheme = word.substr(0, mark);
  if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
  const auto schemeCharacter = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  };
  if (!std::all_of(scheme.begin(), scheme.end(), schemeCharacter)) return false;
  return std::none_of(word.begin(), word.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

void LaunchLink::keep(std::string_view link) {
  Preferences& preferences = Preferences::device();
  preferences.setString(kPreferenceKey, link);
  preferences.save();
}

}  // namespace carom
