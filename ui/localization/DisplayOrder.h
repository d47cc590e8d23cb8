#pragma once

#include <string>
#include <string_view>

namespace carom {

// Texts of a right-to-left language are kept in the table in display order, as the text elements lay
// lines out from the left: the whole text reversed, except that runs of left-to-right letters and
// digits ("Level 12", "<1>" keeps its 1) keep their own order, and brackets around reversed text are
// mirrored. A wrapped text then shows its lines bottom first, which the text components' line
// reversal puts right. The language files themselves are written in reading order.
class DisplayOrder {
 public:
  static std::string rightToLeft(std::string_view readingOrder);
};

}  // namespace carom
