/*
 * Compares characters with fixed ASCII ranges, so the locale has no influence and bytes of
 * accented letters are refused.
 */
#include "engine/assets/BundleName.h"

#include <algorithm>

namespace carom {

bool BundleName::isSafe(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
  });
}

}  // namespace carom
