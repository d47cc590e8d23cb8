/*
 * Builds player nicknames from a title word and a name word, and converts them to and from a short
 * text of gender and two indexes. Random generation and parsing both end in nameFor, which loads
 * the word lists if needed, picks a word from each and joins them by the rules of the current
 * language. The lists are static and shared by all callers; they stay as loaded until
 * reloadWordLists marks them stale. Indexes are kept as given and wrapped only when a word is
 * looked up.
 */
#include "services/social/LeaderboardNameGenerator.h"

#include <charconv>

#include "engine/logging/KDebug.h"
#include "engine/random/CosmeticRandom.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

const std::string kGeneratorTag = "[LeaderboardNameGenerator] ";

// Blank text gives an empty string. For " Sir " the first and last kept positions are 1 and 3, so
// 3 - 1 + 1 = 3 characters are copied.
std::string trimmedWord(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// The first code point of UTF-8 text in lower case (Latin letters, Latin-1 and the two ligatures).
char32_t firstLowerCodePointOf(const std::string& text) {
  // The cast matters where char is signed: bytes above 0x7F would otherwise turn negative and miss
  // the range tests below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  char32_t c = byte(0);
  // Joins a two-byte sequence into one code point. "É" is C3 89: 3 shifted left by 6 gives 0xC0,
  // and adding 0x09 gives 0xC9, which the Latin-1 step below lowers to 0xE9, "é".
  if (c >= 0xC0 && c < 0xE0 && text.size() >= 2) c = ((c & 0x1F) << 6) | (byte(1) & 0x3F);
  if (c >= 'A' && c <= 'Z') return c + 32;
  // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  // "Œ" and "Ÿ" lie outside Latin-1 and don't follow its fixed offset of 0x20, so each is mapped
  // by hand.
  if (c == 0x152) return 0x153;
  if (c == 0x178) return 0xFF;
  return c;
}

// The whole text must be one number that fits an int. "12a" leaves a character unread and gives
// none, as do "+1", a leading space and an overflow; "-1" is accepted.
std::optional<int> shortStringNumber(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return number;
}

// Wraps an index of either sign into the list. With 5 words, 7 gives 2, and -1 gives (-1 + 5) % 5
// = 4. The empty test must come first, since the remainder by zero is undefined.
std::string wordAt(const std::vector<std::string>& list, int index) {
  if (list.empty()) return {};
  const int size = static_cast<int>(list.size());
  return list[static_cast<std::size_t>(((index % size) + size) % size)];
}

Language nicknameLanguage() {
  const LocalizationController* localization = LocalizationController::instance();
  return localization != nullptr ? localization->currentLanguage : Language::English;
}

}  // namespace

// The nickname is left out, because ParseShortString rebuilds it from the two indexes. The field
// order here must match what that method reads.
std::string LeaderboardNameDetails::ToShortString() const {
  return std::string(IsMale ? "1" : "0") + "," + std::to_string(TitleIndex) + "," + std::to_string(NameIndex);
}

std::string LeaderboardNameDetails::ToString() const {
  return "IsMale: " + std::string(IsMale ? "True" : "False") + " - TitleIndex: " + std::to_string(TitleIndex) +
         " - NameIndex: " + std::to_string(NameIndex) + " - LocalisedName: " + LocalisedName;
}

std::vector<std::string> LeaderboardNameGenerator::splitWordList(const std::string& text) {
  std::string commas = text;
  const std::string ideographic = "\xE3\x80\x81";
  // The three-byte mark becomes a single comma, so the search can go on one byte later.
  for (std::size_t at = commas.find(ideographic); at != std::string::npos; at = commas.find(ideographic, at + 1)) {
    commas.replace(at, ideographic.size(), ",");
  }
  std::vector<std::string> items;
  std::size_t start = 0;
  // Empty items are kept, so positions don't shift: "a,,b" gives three items. Even empty text
  // gives one empty item, so a loaded list has at least one entry.
  while (true) {
    const std::size_t comma = commas.find(',', start);
    items.push_back(trimmedWord(
        std::string_view(commas).substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

// A missing text counts as empty and loads as a list with one empty word.
void LeaderboardNameGenerator::loadWordLists() {
  if (loaded_) return;
  loaded_ = true;
  titles_ = splitWordList(LocalizationController::stringForKey("leaderboard_name_generation_title").value_or(""));
  names_ = splitWordList(LocalizationController::stringForKey("leaderboard_name_generation_name").value_or(""));
}

// Only the flag is cleared; the old words stay in place until the next loadWordLists overwrites
// them.
void LeaderboardNameGenerator::reloadWordLists() { loaded_ = false; }

std::string LeaderboardNameGenerator::nameFor(bool isMale, int titleIndex, int nameIndex) {
  loadWordLists();
  return CombineTitleAndNameForLanguage(nicknameLanguage(), wordAt(titles_, titleIndex), wordAt(names_, nameIndex),
                                        isMale);
}

LeaderboardNameDetails LeaderboardNameGenerator::GenerateName() {
  // Must run before the list sizes are read below, or the random ranges would come from unloaded
  // or stale lists.
  loadWordLists();
  LeaderboardNameDetails details;
  details.IsMale = CosmeticRandom::index(2) == 0;
  details.TitleIndex = CosmeticRandom::index(static_cast<int>(titles_.size()));
  details.NameIndex = CosmeticRandom::index(static_cast<int>(names_.size()));
  details.LocalisedName = nameFor(details.IsMale, details.TitleIndex, details.NameIndex);
  return details;
}

bool LeaderboardNameGenerator::FrenchTitleStartsWithVowel(const std::string& title) {
  if (title.empty()) {
    KDebug::Log(kGeneratorTag + "FrenchTitleStartsWithVowel was passed a null/empty title");
    return false;
  }
  static constexpr char32_t kVowels[] = {U'a', U'e', U'i', U'o', U'u', U'y', U'à', U'è', U'ù', U'é', U'â',
                                         U'ê', U'î', U'ô', U'û', U'ë', U'ï', U'ü', U'ÿ', U'æ', U'œ'};
  const char32_t first = firstLowerCodePointOf(title);
  for (const char32_t vowel : kVowels) {
    if (vowel == first) return true;
  }
  return false;
}

// Only French uses isMale, and only before a consonant: "Max" with "Roi" gives "Max le Roi", while
// "As" gives "Max l'As" for either gender. Japanese joins the two without a space. A language with
// no case of its own is logged and gets the title first.
std::string LeaderboardNameGenerator::CombineTitleAndNameForLanguage(Language language, const std::string& title,
                                                                     const std::string& name, bool isMale) {
  switch (language) {
    case Language::English:
    case Language::German:
    case Language::Italian:
    case Language::Portuguese:
    case Language::Russian:
    case Language::Spanish:
      return title + " " + name;
    case Language::French:
      if (FrenchTitleStartsWithVowel(title)) return name + " l'" + title;
      return name + (isMale ? " le " : " la ") + title;
    case Language::Japanese:
      return name + title;
    case Language::Korean:
      return name + " " + title;
    default:
      KDebug::Log(kGeneratorTag + "Unsupported language: '" + std::string(Languages::memberName(language)) + "'");
      return title + " " + name;
  }
}

// Reads "1,4,7" as male, title 4, name 7. The gender must be exactly "1" or "0", and there must be
// exactly three parts.
std::optional<LeaderboardNameDetails> LeaderboardNameGenerator::ParseShortString(const std::string& shortString) {
  if (shortString.empty()) {
    KDebug::Log(kGeneratorTag + "ParseNameDetails was passed an empty or null string");
    return std::nullopt;
  }
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t comma = shortString.find(',');; comma = shortString.find(',', start)) {
    parts.push_back(
        std::string_view(shortString).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // The count is tested before parts 1 and 2 are touched. Part 0 can be read below without such a
  // test, as the loop adds at least one part.
  const std::optional<int> title = parts.size() == 3 ? shortStringNumber(parts[1]) : std::nullopt;
  const std::optional<int> name = parts.size() == 3 ? shortStringNumber(parts[2]) : std::nullopt;
  if (!title || !name || (parts[0] != "1" && parts[0] != "0")) {
    KDebug::Log(kGeneratorTag +
                "ParseNameDetails was passed a shortString that couldn't be split into 3 parts. Was passed: '" +
                shortString + "'");
    return std::nullopt;
  }
  LeaderboardNameDetails details;
  details.IsMale = parts[0] == "1";
  details.TitleIndex = *title;
  details.NameIndex = *name;
  details.LocalisedName = nameFor(details.IsMale, details.TitleIndex, details.NameIndex);
  return details;
}

}  // namespace carom
