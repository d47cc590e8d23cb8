#pragma once

#include <string_view>

namespace carom {

class LocalizationLibrary;

// Fills a library from its record in the library bundle:
//   {"jsonFiles": [{"language": "English", "file": "English.json"}, ...],
//    "fonts": [{"language": "Japanese", "font": "ja"}, ...], "fallbackFont": ""}
// Each file is read from the content folder's "localization" folder; a name that is not a plain
// file name, an unknown language or an unreadable file is logged and left out.
class LocalizationLibraryReader {
 public:
  static bool read(std::string_view record, LocalizationLibrary& library);
};

}  // namespace carom
