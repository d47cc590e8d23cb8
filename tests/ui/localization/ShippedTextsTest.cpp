#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/text/AsciiCase.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(CAROM_ASSETS).parent_path();

nlohmann::ordered_json languageFile(const std::string& name) {
  const auto text = Files::readText(fs::path(CAROM_ASSETS) / "localization" / (name + ".json"));
  return text ? nlohmann::ordered_json::parse(*text) : nlohmann::ordered_json();
}

std::set<std::string> placeholders(const std::string& text) {
  std::set<std::string> found;
  static const std::regex marker("<[123]>");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

std::set<std::string> englishKeys() {
  std::set<std::string> keys;
  const nlohmann::ordered_json english = languageFile("English");
  for (const auto& [key, text] : english.items()) keys.insert(AsciiCase::toLower(key));
  return keys;
}

// The keys the game's code asks for by name: literals handed to the text lookups, to key-bound
// labels ("key = ..."), to button captions and to the yes-or-no question.
std::set<std::string> keysInCode() {
  static const std::regex lookups(
      R"re((?:LocalizedTextLookup::|LocalizationController::|presentation_->|world\.|BlockWorld::current\(\)\.)(?:stringForKey|format)\(\s*"([^"]+)")re");
  static const std::regex assigned(R"re((?:->|\.)key\s*=\s*"([^"]+)")re");
  static const std::regex captions(R"re(PanelStyle::button\([^;]*?,[^;]*?,\s*"([^"]+)")re");
  static const std::regex questions(
      R"re((?:showAreYouSure|popSmallBonus|popBigBonus|showSave)\(\s*"([^"]+)"(?:,\s*"([^"]+)")?)re");
  std::set<std::string> keys;
  for (const char* folder : {"ui", "foundation", "levels", "playfield", "screens", "economy", "meta", "services",
                             "editor", "devtools", "app"}) {
    if (!fs::exists(kRoot / folder)) continue;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(kRoot / folder)) {
      const std::string ext = file.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(file.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      for (const std::regex* pattern : {&lookups, &assigned, &captions, &questions}) {
        for (auto it = std::sregex_iterator(source.begin(), source.end(), *pattern); it != std::sregex_iterator();
             ++it) {
          for (std::size_t group = 1; group < it->size(); ++group) {
            if ((*it)[group].matched) keys.insert(AsciiCase::toLower((*it)[group].str()));
          }
        }
      }
    }
  }
  return keys;
}

// Screens added later keep the table complete: a key named in code needs its English text.
TEST(ShippedTextsTest, EveryKeyTheCodeNamesHasEnglishText) {
  const std::set<std::string> english = englishKeys();
  const std::set<std::string> used = keysInCode();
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
    EXPECT_EQ(file.size(), english.size()) << language;
    for (const auto& [key, text] : english.items()) {
      ASSERT_TRUE(file.contains(key)) << language << " lacks \"" << key << "\"";
      const std::string translated = file.at(key).get<std::string>();
      EXPECT_FALSE(translated.empty()) << language << " " << key;
      EXPECT_EQ(placeholders(translated), placeholders(text.get<std::string>())) << language << " " << key;
    }
  }
}

}  // namespace
}  // namespace carom
