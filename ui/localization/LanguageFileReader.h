#pragma once

#include <string_view>

#include "ui/localization/LanguageTable.h"

namespace carom {

// Reads one language file, a flat JSON object of key to text, into a table in file order: of two
// keys that differ only in case the later wins. Texts of "local_notification" keys have their emoji
// tokens replaced. A value that is not text is left out (logged). False (logged) when the file is
// not a JSON object; the table then keeps what it had.
class LanguageFileReader {
 public:
  static constexpr std::string_view LocalNotificationPrefix = "local_notification";

  static bool readInto(std::string_view json, LanguageTable& table);
};

}  // namespace carom
