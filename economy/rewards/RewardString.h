#pragma once

#include <string>
#include <string_view>

namespace carom {

// One reward string read apart: "id" or "id:count". Only the first two colon-separated fields
// count; with a colon both are trimmed, without one the whole text is the id. The count is read in
// any number style (invariant), -1 when it is missing or does not read.
struct RewardString {
  static constexpr int kNoCount = -1;

  std::string id;
  int count = kNoCount;

  static RewardString parse(std::string_view text);
  // A count of 1 or more, else the fallback.
  int countOr(int fallback) const { return count >= 1 ? count : fallback; }
  // "id:count".
  static std::string withCount(std::string_view id, int count);
};

}  // namespace carom
