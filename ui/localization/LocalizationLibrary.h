#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "ui/localization/Language.h"

namespace carom {

// One language's file: its whole JSON text.
struct JSONForLanguage {
  Language language = Language::English;
  std::string jsonFile;
};

// A font names the font chain a text element draws with (Text::language: "ja", "ar", "zh-Hans").
struct FontForLanguage {
  Language language = Language::English;
  std::string font;
};

// The language files and fonts: content, carried by the library template.
class LocalizationLibrary : public Component {
 public:
  // The first entry is the fallback file.
  std::vector<JSONForLanguage> jsonFiles;
  std::vector<FontForLanguage> fontsForLanguages;
  // For languages without a font of their own; "" is the default chain.
  std::string fallbackFont;

  // The English file's text; nullptr (logged) when the list has no English entry.
  const std::string* getEnglishJSON();

 private:
  const std::string* englishJSON_ = nullptr;
};

}  // namespace carom
