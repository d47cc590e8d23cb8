/*
 * Turns the library's JSON record into language texts and fonts, appending to the lists of the
 * library it is given. A faulty entry is logged and skipped on its own, while JSON that cannot be
 * parsed or has values of the wrong type ends the whole read with false.
 */
#include "ui/localization/LocalizationLibraryReader.h"

#include <nlohmann/json.hpp>

#include "engine/logging/KDebug.h"
#include "platform/files/Files.h"
#include "ui/localization/LocalizationLibrary.h"

namespace carom {
namespace {

constexpr const char* kFolder = "localization";

bool plainFileName(std::string_view name) {
  // Keeps the joined path inside the one folder: "English.json" passes, while "../English.json"
  // and "sub/English.json" are refused.
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name != "." && name != "..";
}

std::optional<Language> languageOf(const nlohmann::json& entry) {
  const auto name = entry.value("language", std::string());
  const std::optional<Language> language = Languages::parse(name);
  if (!language) KDebug::LogError("[LocalizationLibraryReader] Unknown language \"" + name + "\"");
  return language;
}

}  // namespace

bool LocalizationLibraryReader::read(std::string_view record, LocalizationLibrary& library) {
  try {
    const nlohmann::json root = nlohmann::json::parse(record);
    // A record without this list yields an empty array, so the loop does not run and the fonts are
    // still read.
    for (const nlohmann::json& entry : root.value("jsonFiles", nlohmann::json::array())) {
      const std::optional<Language> language = languageOf(entry);
      const std::string file = entry.value("file", std::string());
      if (!language) continue;
      if (!plainFileName(file)) {
        KDebug::LogError("[LocalizationLibraryReader] Refused language file name \"" + file + "\"");
        continue;
      }
      std::optional<std::string> text = Files::readText(Files::contentFolder() / kFolder / file);
      if (!text) {
        KDebug::LogError("[LocalizationLibraryReader] Cannot read language file " + file);
        continue;
      }
      // The record's order is kept because the first entry serves as the fallback file. If the
      // record's first file cannot be read, the next readable one takes that role.
      library.jsonFiles.push_back({*language, std::move(*text)});
    }
    for (const nlohmann::json& entry : root.value("fonts", nlohmann::json::array())) {
      if (const std::optional<Language> language = languageOf(entry))
        library.fontsForLanguages.push_back({*language, entry.value("font", std::string())});
    }
    library.fallbackFont = root.value("fallbackFont", std::string());
    return true;
  } catch (const nlohmann::json::exception& error) {
    // Entries appended before the exception stay in the library, so false does not mean that it is
    // empty.
    KDebug::LogError(std::string("[LocalizationLibraryReader] Unreadable library: ") + error.what());
    return false;
  }
}

}  // namespace carom
