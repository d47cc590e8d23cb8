#pragma once

#include <optional>
#include <string_view>

namespace carom {

// The texts a state value must not hold: the separators of the save text (line feed, tab, "%$%",
// "!%#%!") and, inside a state list or hash, ",". There is no escaping, so writers refuse such
// values instead of storing them.
class StateSeparators {
 public:
  // The first save-text separator found in `text`, as printable words ("line feed"), or nothing.
  static std::optional<std::string_view> saveSeparatorIn(std::string_view text);
  // The same, counting "," as a separator too.
  static std::optional<std::string_view> itemSeparatorIn(std::string_view text);
};

}  // namespace carom
