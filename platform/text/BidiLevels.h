#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace carom {

// The bidirectional algorithm over text in reading order: each code point's embedding level (odd
// runs right to left), each paragraph (split at '\n') taking its direction from its first strong
// letter. Lines are broken in reading order first; visualOrder then gives one line's display order.
class BidiLevels {
 public:
  explicit BidiLevels(std::u32string_view text);

  std::uint8_t level(int index) const { return levels_[static_cast<std::size_t>(index)]; }
  bool rightToLeft(int index) const { return (level(index) & 1) != 0; }
  // True when no code point runs right to left (the common case costs no reordering).
  bool allLeftToRight() const { return allLeftToRight_; }
  // `units` (ascending code point indices of one line's drawn cells, trailing spaces left out) from
  // left to right on screen.
  std::vector<int> visualOrder(const std::vector<int>& units) const;

  // The mirrored form of a bracket shown right to left, else the code point itself.
  static char32_t mirrored(char32_t c);
  // Whether the code point can never turn any part of a text right to left (it is neither a
  // right-to-left letter or number nor an embedding or isolate control).
  static bool neverRightToLeft(char32_t c);

 private:
  std::vector<std::uint8_t> levels_;
  bool allLeftToRight_ = true;
};

}  // namespace carom
