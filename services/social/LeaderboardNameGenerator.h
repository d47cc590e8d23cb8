#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/localization/Language.h"

namespace carom {

// One generated nickname: the gender, the indexes of its title and name in the word lists (as given,
// which may exceed the lists) and the nickname in the current language.
struct LeaderboardNameDetails {
  bool IsMale = false;
  int TitleIndex = 0;
  int NameIndex = 0;
  std::string LocalisedName;

  // "<1 or 0>,<title index>,<name index>".
  std::string ToShortString() const;
  std::string ToString() const;
};

// Localised player nicknames of a title and a name, from the word lists
// "leaderboard_name_generation_title" and "leaderboard_name_generation_name" (items split at "," or
// "、" and trimmed), combined the way each language puts a title to a name.
class LeaderboardNameGenerator {
 public:
  static LeaderboardNameDetails GenerateName();
  static std::string CombineTitleAndNameForLanguage(Language language, const std::string& title,
                                                    const std::string& name, bool isMale);
  static bool FrenchTitleStartsWithVowel(const std::string& title);
  // Reads a short string back; none (logged) for bad input.
  static std::optional<LeaderboardNameDetails> ParseShortString(const std::string& shortString);
  static std::vector<std::string> splitWordList(const std::string& text);

  // Forgets the loaded lists, so the next use reads them in the current language.
  static void reloadWordLists();

 private:
  static void loadWordLists();
  static std::string nameFor(bool isMale, int titleIndex, int nameIndex);

  static inline std::vector<std::string> titles_;
  static inline std::vector<std::string> names_;
  static inline bool loaded_ = false;
};

}  // namespace carom
