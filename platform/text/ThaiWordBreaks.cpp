/*
 * Splits the text into unbroken runs of Thai code points, asks libthai for the word boundaries in
 * each, and marks them at their index in the whole text.
 */
#include "platform/text/ThaiWordBreaks.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/log/Log.h"

namespace carom {
namespace {

bool isThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }

struct BreakerDeleter {
  void operator()(ThBrk* breaker) const { th_brk_delete(breaker); }
};

// Made once; null (logged once) when the dictionary is missing.
ThBrk* breaker() {
  static const std::unique_ptr<ThBrk, BreakerDeleter> made = [] {
    ThBrk* created = th_brk_new(nullptr);
    if (created == nullptr) Log::warning("[ThaiWordBreaks] no Thai word dictionary; Thai lines break only at spaces");
    return std::unique_ptr<ThBrk, BreakerDeleter>(created);
  }();
  return made.get();
}

}  // namespace

std::vector<bool> ThaiWordBreaks::of(std::u32string_view text) {
  std::vector<bool> starts(text.size(), false);
  // Text without Thai returns here, before the dictionary is ever loaded.
  if (std::none_of(text.begin(), text.end(), isThai)) return starts;
  ThBrk* words = breaker();
  if (words == nullptr) return starts;
  for (std::size_t i = 0; i < text.size();) {
    if (!isThai(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isThai(text[end])) ++end;
    // Copied one element per code point, so libthai's positions count code points too.
    const std::wstring run(text.begin() + static_cast<std::ptrdiff_t>(i),
                           text.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<int> positions(run.size());
    const int found = th_brk_wc_find_breaks(words, run.c_str(), positions.data(), positions.size());
    for (int k = 0; k < found; ++k) {
      const int at = positions[static_cast<std::size_t>(k)];
      // Positions are relative to the run: 3 in a run starting at 10 marks index 13. The run's two
      // edges are dropped, since only breaks inside it are reported.
      if (at > 0 && static_cast<std::size_t>(at) < run.size()) starts[i + static_cast<std::size_t>(at)] = true;
    }
    i = end;
  }
  return starts;
}

}  // namespace carom
