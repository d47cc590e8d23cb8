#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace carom {

// Case-insensitive names fold ASCII letters only, the same on every device and locale.
struct AsciiCase {
  static char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
  static std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower(c);
    return out;
  }
  static bool equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
  }

  // Transparent hash and equality for maps keyed by case-insensitive names: lookups need no copy.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      std::size_t h = 14695981039346656037ULL;
      for (char c : text) h = (h ^ static_cast<unsigned char>(lower(c))) * 1099511628211ULL;
      return h;
    }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return equal(a, b); }
  };
};

}  // namespace carom
