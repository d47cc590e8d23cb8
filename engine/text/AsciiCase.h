#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace carom {

// ASCII case folding for keys and names that compare "ignoring case".
struct AsciiCase {
  static constexpr char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

  static bool equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
  }

  static std::string toLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower(c);
    return out;
  }

  // FNV-1a over the folded bytes, so keys equal ignoring case hash alike.
  static std::size_t hash(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : text) {
      h ^= static_cast<unsigned char>(lower(c));
      h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
  }
};

// Hash and equality for unordered containers keyed by text ignoring ASCII case; transparent, so
// lookups by std::string_view do not build a std::string.
struct AsciiCaseHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return AsciiCase::hash(text); }
};

struct AsciiCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return AsciiCase::equal(a, b); }
};

}  // namespace carom
