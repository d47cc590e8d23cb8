/*
 * Maps languages to names, game codes and system codes, and back, through one constant table. A
 * row's index is the enum value: rowOf indexes by it, while parse and fromSystemCode cast a found
 * index back to Language. Rows must therefore keep the enum's order, and a new member needs a row
 * at the same position and a larger kCount.
 */
#include "ui/localization/Language.h"

#include <array>
#include <string>

#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

// code is the game's own and iso the one that system codes are matched against; they can differ,
// as with SW and sv for Swedish.
struct Row {
  std::string_view name;
  std::string_view code;
  std::string_view iso;
};

constexpr std::array<Row, Languages::kCount> kRows{{
    {"Afrikaans", "AF", "af"},
    {"Arabic", "AR", "ar"},
    {"Basque", "BA", "eu"},
    {"Belarusian", "BE", "be"},
    {"Bulgarian", "BG", "bg"},
    {"Catalan", "CA", "ca"},
    {"Chinese", "ZH", "zh"},
    {"Czech", "CS", "cs"},
    {"Danish", "DA", "da"},
    {"Dutch", "NL", "nl"},
    {"English", "EN", "en"},
    {"Estonian", "ET", "et"},
    {"Faroese", "FA", "fo"},
    {"Finnish", "FI", "fi"},
    {"French", "FR", "fr"},
    {"German", "DE", "de"},
    {"Greek", "EL", "el"},
    {"Hebrew", "HE", "he"},
    {"Hungarian", "HU", "hu"},
    {"Icelandic", "IS", "is"},
    {"Indonesian", "ID", "id"},
    {"Italian", "IT", "it"},
    {"Japanese", "JA", "ja"},
    {"Korean", "KO", "ko"},
    {"Latvian", "LA", "lv"},
    {"Lithuanian", "LT", "lt"},
    {"Norwegian", "NO", "no"},
    {"Polish", "PL", "pl"},
    {"Portuguese", "PT-BR", "pt"},
    {"Romanian", "RO", "ro"},
    {"Russian", "RU", "ru"},
    {"SerboCroatian", "SH", "sh"},
    {"Slovak", "SK", "sk"},
    {"Slovenian", "SL", "sl"},
    {"Spanish", "ES", "es"},
    {"Swedish", "SW", "sv"},
    {"Thai", "TH", "th"},
    {"Turkish", "TR", "tr"},
    {"Ukrainian", "UK", "uk"},
    {"Vietnamese", "VI", "vi"},
    {"ChineseSimplified", "ZH-HANS", "zh-hans"},
    {"ChineseTraditional", "ZH-HANT", "zh-hant"},
    {"Unknown", "N", ""},
}};

// Null for a value cast from outside the enumeration, so callers must check before reading the
// row.
const Row* rowOf(Language language) {
  const int value = static_cast<int>(language);
  return value >= 0 && value < Languages::kCount ? &kRows[value] : nullptr;
}

}  // namespace

std::string_view Languages::memberName(Language language) {
  const Row* row = rowOf(language);
  return row ? row->name : std::string_view();
}

std::optional<Language> Languages::parse(std::string_view name) {
  for (int i = 0; i < kCount; ++i) {
    if (AsciiCase::equal(kRows[i].name, name)) return static_cast<Language>(i);
  }
  return std::nullopt;
}

std::string_view Languages::languageCodeForSystemLanguage(Language language) {
  const Row* row = rowOf(language);
  // Unknown has its own row with code N, so it does not reach this error.
  if (row == nullptr) {
    KDebug::LogError("[LocalizationController] No code for language " + std::to_string(static_cast<int>(language)) +
                     ": add it to the language table");
    return "N";
  }
  return row->code;
}

Language Languages::fromSystemCode(std::string_view isoCode) {
  const std::string code = AsciiCase::toLower(isoCode);
  // Chinese is settled before the table search, whose base match would give the plain Chinese
  // member. zh-Hant-HK and zh-TW become traditional, zh and zh-CN simplified.
  if (code.starts_with("zh")) {
    const bool traditional = code.find("hant") != std::string::npos || code.ends_with("-tw") || code.ends_with("-hk") ||
                             code.ends_with("-mo");
    return traditional ? Language::ChineseTraditional : Language::ChineseSimplified;
  }
  // Norwegian Bokmål and Nynorsk, and the Serbian, Croatian and Bosnian codes, share one member.
  if (code.starts_with("nb") || code.starts_with("nn")) return Language::Norwegian;
  if (code.starts_with("sr") || code.starts_with("hr") || code.starts_with("bs")) return Language::SerboCroatian;
  // iw is the older ISO code for Hebrew, which the table lists as he.
  if (code.starts_with("iw")) return Language::Hebrew;
  // Drops script and region: pt-BR, lowercased to pt-br, is cut to pt and finds Portuguese. A code
  // without a separator is kept whole.
  const std::string_view base = std::string_view(code).substr(0, code.find_first_of("-_"));
  for (int i = 0; i < kCount; ++i) {
    if (!kRows[i].iso.empty() && kRows[i].iso == base) return static_cast<Language>(i);
  }
  return Language::Unknown;
}

}  // namespace carom
