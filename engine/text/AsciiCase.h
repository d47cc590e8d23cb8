#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace carom {

// ASCII case folding for keys and names that compare "ignoring case".
struct AsciiCase {
  static constexpr char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

  static bool equal(std::string_view a, std::string_view b) noexcept {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    if (size < 8) {
      for (std::size_t i = 0; i < size; ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
      }
      return true;
    }
    // Whole words, the last one overlapping its neighbour so no partial load is needed.
    for (std::size_t i = 0; i + 8 < size; i += 8) {
      if (foldWord(load8(a.data() + i)) != foldWord(load8(b.data() + i))) return false;
    }
    return foldWord(load8(a.data() + size - 8)) == foldWord(load8(b.data() + size - 8));
  }

  static std::string toLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower(c);
    return out;
  }

  // Mixes eight folded bytes at a time, so keys equal ignoring case hash alike. Hot: every cached
  // configuration lookup and every notification post hashes its name.
  static std::size_t hash(std::string_view text) noexcept {
    const std::size_t size = text.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    if (size < 8) {
      std::uint64_t word = 0;
      for (std::size_t i = 0; i < size; ++i)
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
      h = mix(h ^ foldWord(word));
    } else {
      for (std::size_t i = 0; i + 8 < size; i += 8) h = mix(h ^ foldWord(load8(text.data() + i)));
      h = mix(h ^ foldWord(load8(text.data() + size - 8)));
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
  }

 private:
  static std::uint64_t load8(const char* bytes) noexcept {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
  }

  // Lower-cases the ASCII capitals of eight bytes at once; other bytes pass unchanged.
  static constexpr std::uint64_t foldWord(std::uint64_t word) noexcept {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const std::uint64_t low7 = word & ~highs;
    const std::uint64_t atLeastA = low7 + (0x80 - 'A') * ones;
    const std::uint64_t aboveZ = low7 + (0x80 - 'Z' - 1) * ones;
    const std::uint64_t capitals = atLeastA & ~aboveZ & ~word & highs;
    return word | (capitals >> 2);
  }

  static constexpr std::uint64_t mix(std::uint64_t h) noexcept {
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
  }
};

// Hash and equality for unordered containers keyed by text ignoring ASCII case; transparent, so
// lookups by std::string_view do not build a std::string.
struct AsciiCaseHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return AsciiCase::hash(text); }
};

struct AsciiCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return AsciiCase::equal(a, b); }
};

}  // namespace carom
