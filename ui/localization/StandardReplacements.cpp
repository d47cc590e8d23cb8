/*
 * Rewrites a raw text for display by rules chosen per language. All of them turn "<br>" into a
 * line break; the Japanese and Chinese rules also put a space after certain punctuation marks and
 * trim the result. The replacements run in sequence on the same string, so later ones see what
 * earlier ones inserted.
 */
#include "ui/localization/StandardReplacements.h"

#include <utility>

#include "engine/text/StringExtensions.h"

namespace carom {
std::string StandardReplacements::apply(Language language, std::string text) {
  switch (language) {
    case Language::Japanese:
      return standardReplacementsJA(std::move(text));
    case Language::ChineseSimplified:
    case Language::ChineseTraditional:
      return standardReplacementsCN(std::move(text));
    default:
      return standardReplacements(std::move(text));
  }
}

std::string StandardReplacements::standardReplacements(std::string text) {
  // Looking for one character first spares texts without any tag the full replacement.
  if (text.find('<') != std::string::npos) StringExtensions::ReplaceAll(text, "<br>", "\n");
  return text;
}

std::string StandardReplacements::standardReplacementsJA(std::string text) {
  StringExtensions::ReplaceAll(text, "<br>", "\n");
  StringExtensions::ReplaceAll(text, "\u3002", "\u3002 ");
  // Here the full-width mark becomes an ASCII one, whereas the Chinese rules keep it full-width.
  StringExtensions::ReplaceAll(text, "\uFF01", "! ");
  StringExtensions::ReplaceAll(text, "\uFF1A", "\uFF1A ");
  StringExtensions::ReplaceAll(text, "-", "- ");
  // A text that ends in one of these marks has just gained a space at its end, which the trim
  // takes off again.
  return std::string(StringExtensions::Trim(text));
}

std::string StandardReplacements::standardReplacementsCN(std::string text) {
  StringExtensions::ReplaceAll(text, "<br>", "\n");
  StringExtensions::ReplaceAll(text, "\u3002", "\u3002 ");
  StringExtensions::ReplaceAll(text, "\uFF01", "\uFF01 ");
  StringExtensions::ReplaceAll(text, "\uFF1A", "\uFF1A ");
  StringExtensions::ReplaceAll(text, "\uFF0C", "\uFF0C ");
  StringExtensions::ReplaceAll(text, "\uFF1F", "\uFF1F ");
  StringExtensions::ReplaceAll(text, "Rozazer", "Rozazer ");
  // Undoes the space just added where an ASCII exclamation mark follows: "Rozazer!" became
  // "Rozazer !" and is joined again.
  StringExtensions::ReplaceAll(text, "Rozazer !", "Rozazer!");
  StringExtensions::ReplaceAll(text, "...", "... ");
  // Dots that already had a space after them now have two: "wait... go" became "wait...  go", and
  // this brings it back to one.
  StringExtensions::ReplaceAll(text, "...  ", "... ");
  return std::string(StringExtensions::Trim(text));
}

}  // namespace carom
