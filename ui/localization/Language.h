#pragma once

#include <optional>
#include <string_view>

namespace carom {

// The system languages. Member names are stored as text (device preferences, configuration lines),
// so they stay exactly as spelled here.
enum class Language {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

enum class LocalizedLanguageDirection { RightToLeft = 0, LeftToRight = 1 };

// Names, the game's own language codes and the system-language mapping of Language.
struct Languages {
  static constexpr int kCount = 43;

  // "" for a value outside the enumeration.
  static std::string_view memberName(Language language);
  // The member with this name, ignoring case.
  static std::optional<Language> parse(std::string_view name);
  // The game's code ("SW" for Swedish, "PT-BR" for Portuguese); "N" for Unknown and, with an error
  // log, for a value outside the enumeration.
  static std::string_view languageCodeForSystemLanguage(Language language);
  // The language of an ISO 639 code as the system reports it ("en", "zh", "pt-BR"); Unknown when
  // the game has no member for it. Chinese is always taken as ChineseSimplified, Traditional only
  // when the code says so.
  static Language fromSystemCode(std::string_view isoCode);
  // Chinese (6) reads as ChineseSimplified wherever the system language is read.
  static Language asSystemLanguage(Language language) {
    return language == Language::Chinese ? Language::ChineseSimplified : language;
  }
};

}  // namespace carom
