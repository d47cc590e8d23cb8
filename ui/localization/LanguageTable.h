#pragma once

#include <string>
#include <unordered_map>

#include "engine/text/AsciiCase.h"

namespace carom {

// Localisation key to text; keys compare ignoring case and are looked up without copying the key.
using LanguageTable = std::unordered_map<std::string, std::string, AsciiCaseHash, AsciiCaseEqual>;

}  // namespace carom
