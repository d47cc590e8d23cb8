/*
 * Searches jsonFiles for the first English entry and remembers the address of its text for later
 * calls, so the list must stay unchanged once a call has succeeded.
 */
#include "ui/localization/LocalizationLibrary.h"

#include "engine/logging/KDebug.h"

namespace carom {

const std::string* LocalizationLibrary::getEnglishJSON() {
  if (englishJSON_ != nullptr) return englishJSON_;
  for (const JSONForLanguage& entry : jsonFiles) {
    if (entry.language == Language::English) return englishJSON_ = &entry.jsonFile;
  }
  KDebug::LogError("[LocalizationLibrary] Failed to find English JSON in jsonFiles List");
  return nullptr;
}

}  // namespace carom
