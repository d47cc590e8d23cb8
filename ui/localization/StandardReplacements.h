#pragma once

#include <string>
#include <string_view>

#include "ui/localization/Language.h"

namespace carom {

// What every lookup does to a text before it is shown: "<br>" becomes a line feed in every language;
// Japanese and Chinese also get a space after their full stops, exclamation marks and colons (and
// more for Chinese) so lines may break there, and are trimmed.
class StandardReplacements {
 public:
  static std::string apply(Language language, std::string text);
  static std::string standardReplacements(std::string text);
  static std::string standardReplacementsJA(std::string text);
  static std::string standardReplacementsCN(std::string text);
};

}  // namespace carom
