#include "ui/localization/DisplayOrder.h"

#include <algorithm>
#include <vector>

#include "platform/text/Utf8.h"

namespace carom {
namespace {

// Latin, Greek, Cyrillic and CJK letters and the European digits read left to right; signs and
// spaces take the direction around them.
bool leftToRight(char32_t c) {
  if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
  if (c >= 0x00C0 && c <= 0x024F) return c != 0x00D7 && c != 0x00F7;
  return (c >= 0x0370 && c <= 0x058F) || (c >= 0x1E00 && c <= 0x1FFF) || (c >= 0x3040 && c <= 0x30FF) ||
         (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF);
}

// Length of the placeholder ("<1>".."<3>") or line break ("<br>") starting at i, 0 when none does.
int markupAt(const std::vector<char32_t>& points, std::size_t i) {
  const auto is = [&](std::size_t at, char32_t c) { return at < points.size() && points[at] == c; };
  if (!is(i, U'<')) return 0;
  if (i + 2 < points.size() && points[i + 1] >= U'1' && points[i + 1] <= U'3' && is(i + 2, U'>')) return 3;
  return is(i + 1, U'b') && is(i + 2, U'r') && is(i + 3, U'>') ? 4 : 0;
}

char32_t mirrored(char32_t c) {
  switch (c) {
    case U'(':
      return U')';
    case U')':
      return U'(';
    case U'[':
      return U']';
    case U']':
      return U'[';
    case U'{':
      return U'}';
    case U'}':
      return U'{';
    case U'<':
      return U'>';
    case U'>':
      return U'<';
    case U'\u00AB':
      return U'\u00BB';
    case U'\u00BB':
      return U'\u00AB';
    default:
      return c;
  }
}

}  // namespace

std::string DisplayOrder::rightToLeft(std::string_view readingOrder) {
  std::vector<char32_t> points;
  points.reserve(readingOrder.size());
  Utf8::forEachCodePoint(readingOrder, [&points](char32_t c) { points.push_back(c); });
  const int n = static_cast<int>(points.size());
  // A left-to-right run starts and ends with such a letter; the spaces and signs between its words
  // belong to it.
  std::vector<bool> inRun(n, false);
  // Placeholders and line breaks are kept whole, as left-to-right words.
  std::vector<bool> markup(n, false);
  for (int i = 0; i < n;) {
    const int length = markupAt(points, static_cast<std::size_t>(i));
    if (length == 0) {
      ++i;
      continue;
    }
    std::fill(markup.begin() + i, markup.begin() + i + length, true);
    i += length;
  }
  int runStart = -1;
  int lastStrong = -1;
  const auto closeRun = [&] {
    if (runStart >= 0) std::fill(inRun.begin() + runStart, inRun.begin() + lastStrong + 1, true);
    runStart = -1;
  };
  for (int i = 0; i < n; ++i) {
    const char32_t c = points[i];
    if (markup[i] || leftToRight(c)) {
      if (runStart < 0) runStart = i;
      lastStrong = i;
    } else if (c == U'\n' || (c >= 0x0600 && c <= 0x08FF) || (c >= 0x0590 && c <= 0x05FF) ||
               (c >= 0xFB1D && c <= 0xFEFF)) {
      closeRun();
    }
  }
  closeRun();

  std::string out;
  out.reserve(readingOrder.size());
  for (int i = n - 1; i >= 0;) {
    if (!inRun[i]) {
      Utf8::append(out, mirrored(points[i]));
      --i;
      continue;
    }
    int start = i;
    while (start > 0 && inRun[start - 1]) --start;
    for (int j = start; j <= i; ++j) Utf8::append(out, points[j]);
    i = start - 1;
  }
  return out;
}

}  // namespace carom
