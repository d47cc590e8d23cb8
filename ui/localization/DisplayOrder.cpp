#include "ui/localization/DisplayOrder.h"

#include <algorithm>
#include <vector>

#include "platform/text/Utf8.h"

namespace carom {
namespace {

// Latin, Greek, Cyrillic and CJK letters and the European digits read left to right.
bool leftToRight(char32_t c) {
  if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
  if (c < 0x00C0) return false;
  if (c >= 0x0590 && c <= 0x08FF) return false;  // Hebrew, Arabic, Syriac, Thaana, N'Ko
  if (c >= 0xFB1D && c <= 0xFEFF) return false;  // their presentation forms
  if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF20)) return false;
  return true;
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
  int runStart = -1;
  int lastStrong = -1;
  const auto closeRun = [&] {
    if (runStart >= 0) std::fill(inRun.begin() + runStart, inRun.begin() + lastStrong + 1, true);
    runStart = -1;
  };
  for (int i = 0; i < n; ++i) {
    const char32_t c = points[i];
    if (leftToRight(c)) {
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
