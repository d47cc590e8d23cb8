#pragma once

#include <string_view>

namespace carom {

// Names that may become part of a path or a web address: 1 to 128 letters, digits, "-", "_" and
// ".", not starting with "." (so never "." or ".." and no hidden files), no separators.
class BundleName {
 public:
  static bool isSafe(std::string_view name);
};

}  // namespace carom
