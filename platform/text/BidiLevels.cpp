/*
 * Computes embedding levels with FriBidi at construction, one paragraph at a time, into an array
 * indexed like the text. visualOrder later looks up the levels of one line's cells and reverses
 * runs of them into screen order. A text whose levels are all even skips that reordering.
 */
#include "platform/text/BidiLevels.h"

#include <fribidi.h>

#include <algorithm>

namespace carom {
namespace {

// Below the Hebrew block every letter and sign runs left to right.
constexpr char32_t kFirstRightToLeft = 0x0590;

}  // namespace

// Levels start at zero, so line breaks, failed paragraphs and texts that return early read as left
// to right.
BidiLevels::BidiLevels(std::u32string_view text) : levels_(text.size(), 0) {
  // Most texts need no pass.
  if (std::none_of(text.begin(), text.end(), [](char32_t c) { return c >= kFirstRightToLeft; })) return;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(U'\n', start);
    if (end == std::u32string_view::npos) end = text.size();
    const auto length = static_cast<FriBidiStrIndex>(end - start);
    if (length > 0) {
      std::vector<FriBidiChar> chars(text.begin() + static_cast<std::ptrdiff_t>(start),
                                     text.begin() + static_cast<std::ptrdiff_t>(end));
      std::vector<FriBidiCharType> types(chars.size());
      std::vector<FriBidiBracketType> brackets(chars.size());
      std::vector<FriBidiLevel> levels(chars.size());
      fribidi_get_bidi_types(chars.data(), length, types.data());
      fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
      // Each paragraph takes the direction of its first strong letter.
      FriBidiParType direction = FRIBIDI_PAR_ON;
      // FriBidi returns the highest level plus one, which leaves zero to mean failure.
      const FriBidiLevel result =
          fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data());
      // A failed run (only on exhausted memory) stays left to right.
      if (result != 0) {
        for (std::size_t i = 0; i < chars.size(); ++i) {
          // FriBidi counts from the paragraph's start, the stored levels from the text's.
          levels_[start + i] = static_cast<std::uint8_t>(levels[i]);
          if (levels[i] & 1) allLeftToRight_ = false;
        }
      }
    }
    // Steps over the line break. After the last paragraph this passes the text's size and ends the
    // loop.
    start = end + 1;
  }
}

std::vector<int> BidiLevels::visualOrder(const std::vector<int>& units) const {
  std::vector<int> order = units;
  if (allLeftToRight_ || order.empty()) return order;
  std::vector<std::uint8_t> lineLevels(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) lineLevels[i] = level(order[i]);
  const std::uint8_t highest = *std::max_element(lineLevels.begin(), lineLevels.end());
  // Without an odd level this stays above the highest, so the loop below does nothing.
  int lowestOdd = highest + 1;
  for (const std::uint8_t l : lineLevels)
    if ((l & 1) != 0) lowestOdd = std::min<int>(lowestOdd, l);
  // From the highest level down to the lowest odd one, every run at that level or above reverses.
  for (int at = highest; at >= lowestOdd; --at) {
    std::size_t i = 0;
    while (i < order.size()) {
      if (lineLevels[i] < at) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < order.size() && lineLevels[j] >= at) ++j;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
      // The levels move with their cells, or the next lower pass would find wrong runs. With
      // levels 0 1 2 2 1, cells 0 1 2 3 4 become 0 1 3 2 4 at level 2, then 0 4 2 3 1 at level 1.
      std::reverse(lineLevels.begin() + static_cast<std::ptrdiff_t>(i),
                   lineLevels.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return order;
}

char32_t BidiLevels::mirrored(char32_t c) {
  FriBidiChar mirror = c;
  return fribidi_get_mirror_char(c, &mirror) ? static_cast<char32_t>(mirror) : c;
}

bool BidiLevels::neverRightToLeft(char32_t c) {
  if (c < kFirstRightToLeft) return true;
  const FriBidiCharType type = fribidi_get_bidi_type(c);
  // Arabic digits carry FriBidi's Arabic flag but not its right-to-left flag, so both are tested.
  return !FRIBIDI_IS_RTL(type) && !FRIBIDI_IS_ARABIC(type) && !FRIBIDI_IS_EXPLICIT(type) && !FRIBIDI_IS_ISOLATE(type);
}

}  // namespace carom
