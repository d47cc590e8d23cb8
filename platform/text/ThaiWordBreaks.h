#pragma once

#include <string_view>
#include <vector>

namespace carom {

// Thai writes no spaces between words: the places inside runs of Thai letters where a line may
// break, found with libthai's dictionary. Elsewhere (and without the dictionary) there are none.
class ThaiWordBreaks {
 public:
  // One flag per code point: true where a new word starts inside a Thai run.
  static std::vector<bool> of(std::u32string_view text);
};

}  // namespace carom
