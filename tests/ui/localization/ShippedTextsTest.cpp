/*
 * Checks the shipped language files against each other and against the keys the game uses. Keys
 * are collected in two ways, by searching the C++ sources with regular expressions and by reading
 * columns of the tab-separated configuration. The tests then require an English text for each key
 * named in code, a real translation for each key shown, and the same keys and placeholders in all
 * the language files. Keys from code and configuration are compared in lower case, while the
 * file-to-file comparison uses their exact spelling. A text equal to the English one passes only
 * if it is listed as intended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/AsciiCase.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// The source folders are expected beside the asset folder, so one path leads to both.
const fs::path kRoot = fs::path(CAROM_ASSETS).parent_path();

// A file that can't be read gives a null value instead of an exception, and callers notice it
// through empty() or is_object(). Malformed JSON still throws.
nlohmann::ordered_json languageFile(const std::string& name) {
  const auto text = Files::readText(fs::path(CAROM_ASSETS) / "localization" / (name + ".json"));
  return text ? nlohmann::ordered_json::parse(*text) : nlohmann::ordered_json();
}

// The result is a set, so translators may reorder or repeat markers: "<2> of <1>" and "<1>/<2>"
// both give {"<1>", "<2>"}.
std::set<std::string> placeholders(const std::string& text) {
  std::set<std::string> found;
  static const std::regex marker("<[123]>");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

std::set<std::string> englishKeys() {
  std::set<std::string> keys;
  // The parsed file needs a name because items() merely refers to it; looping over a temporary's
  // items() would read a destroyed object.
  const nlohmann::ordered_json english = languageFile("English");
  for (const auto& [key, text] : english.items()) keys.insert(AsciiCase::toLower(key));
  return keys;
}

// The keys the game's code asks for by name: literals handed to the text lookups, to key-bound
// labels ("key = ..."), to button captions and to the yes-or-no question.
std::set<std::string> keysInCode() {
  // Only a literal directly after the bracket is caught, so stringForKey("ok") yields "ok" while
  // stringForKey(name) yields nothing. Keys built at run time are therefore outside these checks.
  static const std::regex lookups(
      R"re((?:LocalizedTextLookup::|LocalizationController::|presentation_->|world\.|BlockWorld::current\(\)\.)(?:stringForKey|format)\(\s*"([^"]+)")re");
  static const std::regex assigned(R"re((?:->|\.)key\s*=\s*"([^"]+)")re");
  // The caption comes after at least two commas, and the search may not cross a semicolon, which
  // keeps it inside one statement. PanelStyle::button(row, size, "ok") yields "ok".
  static const std::regex captions(R"re(PanelStyle::button\([^;]*?,[^;]*?,\s*"([^"]+)")re");
  // These calls may take a second literal, hence the optional second group.
  static const std::regex questions(
      R"re((?:showAreYouSure|popSmallBonus|popBigBonus|showSave)\(\s*"([^"]+)"(?:,\s*"([^"]+)")?)re");
  std::set<std::string> keys;
  for (const char* folder : {"ui", "foundation", "levels", "playfield", "screens", "economy", "meta", "services",
                             "editor", "devtools", "app"}) {
    // Iterating over a folder that doesn't exist would throw, so it is skipped.
    if (!fs::exists(kRoot / folder)) continue;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(kRoot / folder)) {
      const std::string ext = file.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(file.path());
      std::stringstream text;
      // The file is searched as one string and not line by line, because a call may be wrapped
      // with its key on the next line.
      text << in.rdbuf();
      const std::string source = text.str();
      for (const std::regex* pattern : {&lookups, &assigned, &captions, &questions}) {
        for (auto it = std::sregex_iterator(source.begin(), source.end(), *pattern); it != std::sregex_iterator();
             ++it) {
          for (std::size_t group = 1; group < it->size(); ++group) {
            // An optional group that took no part in the match would otherwise add an empty key.
            if ((*it)[group].matched) keys.insert(AsciiCase::toLower((*it)[group].str()));
          }
        }
      }
    }
  }
  return keys;
}

// The keys the shipped configuration names for texts it shows: powerup and boost names,
// descriptions and use tips, hints, store item names and callouts, achievement titles and
// descriptions, and settings named "... key".
std::set<std::string> keysInConfig() {
  std::set<std::string> keys;
  const auto add = [&keys](const std::vector<std::string>& fields, std::initializer_list<std::size_t> columns) {
    for (const std::size_t column : columns) {
      // Rows may be shorter than the highest column asked for, and "na" marks a field without a
      // text; both are passed over.
      if (column < fields.size() && fields[column] != "na") keys.insert(AsciiCase::toLower(fields[column]));
    }
  };
  for (const fs::directory_entry& file : fs::directory_iterator(fs::path(CAROM_ASSETS) / "config")) {
    std::ifstream in(file.path());
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields;
      std::stringstream row(line);
      // Empty fields between tabs are kept, so later columns hold their numbers: "a\t\tb" gives
      // "a", "", "b".
      for (std::string field; std::getline(row, field, '\t');) fields.push_back(field);
      if (fields.empty()) continue;
      const std::string& command = fields[0];
      // Column 0 is the command itself, so its first argument is column 1 and the three texts here
      // are its second to fourth arguments.
      if (command == "definePowerup" || command == "defineBoost") add(fields, {2, 3, 4});
      if (command == "defineHint") add(fields, {2});
      if (command == "defineConsumableItem") add(fields, {5, 16, 18});
      // An achievement's id is its title's key.
      if (command == "defineAchievement") add(fields, {1, 3});
      // A goal of one reads the flavour's singular text.
      if (command == "defineAchievement" && fields.size() > 7 && fields[7] == "1") keys.insert(fields[3] + "_one");
      // For a setting the name is in column 1 and the key is its value in column 2.
      if (command == "setEnv" && fields.size() > 2 && fields[1].ends_with(" key")) add(fields, {2});
    }
  }
  return keys;
}

// Texts that read the same as in English on purpose: names, numbers and words the language
// borrows. Any other shown text equal to its English one is still untranslated.
const std::set<std::pair<std::string, std::string>> kSameOnPurpose = {
    {"*", "game title"},
    {"*", "bonus_score_amount"},
    {"Japanese", "ok"},
    {"German", "ok"},
    {"French", "ok"},
    {"Portuguese", "ok"},
    {"Japanese", "menu_level_short"},
    {"Korean", "menu_level_short"},
    {"German", "hud_level"},
    {"German", "menu_level_title"},
    {"German", "achievement_level"},
    {"German", "powerup_unlocks_at_level"},
    {"German", "lootpickup_ball_standard"},
    {"German", "bonus_score"},
    {"French", "bonus_score"},
    {"Spanish", "bonus_score"},
    {"French", "hud_options"},
    {"French", "lootpickup_score_x2"},
    {"French", "lootpickup_score_x4"},
    {"Spanish", "no"},
    {"Spanish", "error"},
    {"Portuguese", "shop_callout_popular"},
    {"French", "options_title"},
    {"German", "options_sound"},
    {"*", "app_name"},
    {"German", "ach_stars_3"},
    {"French", "ach_stars_3"},
    {"French", "ach_bombs_1"},
};

TEST(ShippedTextsTest, EveryShownTextIsTranslatedInEveryLanguage) {
  std::set<std::string> shown = keysInCode();
  const std::set<std::string> configured = keysInConfig();
  // This guards the collection itself: if the columns moved, fewer keys would be found and the
  // loop below would pass without checking them.
  EXPECT_TRUE(configured.contains("powerup_bomb_use")) << "the powerup tips are named in the configuration";
  shown.insert(configured.begin(), configured.end());
  const auto lowered = [](const nlohmann::ordered_json& file) {
    std::map<std::string, std::string> texts;
    // emplace keeps the first text when two keys differ only in case. A value that isn't a string
    // makes get throw, which fails the test.
    for (const auto& [key, text] : file.items()) texts.emplace(AsciiCase::toLower(key), text.get<std::string>());
    return texts;
  };
  const std::map<std::string, std::string> english = lowered(languageFile("English"));
  for (const char* language :
       {"ChineseSimplified", "Japanese", "Korean", "German", "French", "Spanish", "Portuguese", "Russian", "Arabic"}) {
    const std::map<std::string, std::string> texts = lowered(languageFile(language));
    for (const std::string& key : shown) {
      const auto found = texts.find(key);
      const auto original = english.find(key);
      // Either iterator may be at the end here, so the failure is recorded and the key skipped
      // before anything is dereferenced.
      if (found == texts.end() || original == english.end()) {
        ADD_FAILURE() << language << " shows the raw key \"" << key << "\"";
        continue;
      }
      // An exception can hold for every language through "*", as for "app_name", or for a single
      // one, as for "ok" in German but not in Spanish.
      const bool onPurpose = kSameOnPurpose.contains({"*", key}) || kSameOnPurpose.contains({language, key});
      if (!onPurpose) {
        EXPECT_NE(found->second, original->second) << language << " still shows \"" << key << "\" in English";
      }
    }
  }
}

// Screens added later keep the table complete: a key named in code needs its English text.
TEST(ShippedTextsTest, EveryKeyTheCodeNamesHasEnglishText) {
  const std::set<std::string> english = englishKeys();
  const std::set<std::string> used = keysInCode();
  // A broken pattern or a wrong root would leave the set nearly empty and the loop with nothing to
  // refute, so a minimum is demanded.
  EXPECT_GT(used.size(), 20u);
  for (const std::string& key : used) EXPECT_TRUE(english.contains(key)) << "no English text for \"" << key << "\"";
}

TEST(ShippedTextsTest, EveryLanguageHasEveryKeyWithItsPlaceholders) {
  const auto english = languageFile("English");
  ASSERT_FALSE(english.empty());
  for (const char* language :
       {"ChineseSimplified", "Japanese", "Korean", "German", "French", "Spanish", "Portuguese", "Russian", "Arabic"}) {
    const auto file = languageFile(language);
    ASSERT_TRUE(file.is_object()) << language;
    // Equal sizes together with the contains check below mean the two files have the same keys:
    // one extra key in a translation already fails here.
    EXPECT_EQ(file.size(), english.size()) << language;
    for (const auto& [key, text] : english.items()) {
      // The assertion has to stop the test, as at() would throw on a missing key.
      ASSERT_TRUE(file.contains(key)) << language << " lacks \"" << key << "\"";
      const std::string translated = file.at(key).get<std::string>();
      EXPECT_FALSE(translated.empty()) << language << " " << key;
      EXPECT_EQ(placeholders(translated), placeholders(text.get<std::string>())) << language << " " << key;
    }
  }
}

}  // namespace
}  // namespace carom
