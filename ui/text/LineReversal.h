#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace carom {

// Right-to-left texts are laid out from the left in display order, so a wrapped one shows its last
// line first. This puts the lines back: the lines of `text` (starting at the given code point
// indices) from the last to the first, joined by line feeds, each line's own characters unchanged.
class LineReversal {
 public:
  static std::string reversed(std::string_view text, const std::vector<int>& lineStarts);
};

}  // namespace carom
