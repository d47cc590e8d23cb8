/*
 * Checks the language tables and the replacement of emoji tokens with lists of inputs and expected
 * results, without a running game. The language tests go from enum value to code and name, and
 * from names and system codes back to the enum.
 */
#include <gtest/gtest.h>

#include "engine/logging/KDebug.h"
#include "platform/log/Log.h"
#include "ui/localization/EmojiTokens.h"
#include "ui/localization/Language.h"

namespace carom {
namespace {

TEST(Languages, CodesAreTheGamesOwnAndNamesReadBackIgnoringCase) {
  struct Case {
    Language language;
    const char* code;
    const char* name;
  };
  // Several of these differ from the ISO 639 codes, which are sv for Swedish, eu for Basque and lv
  // for Latvian. Replacing them with the standard ones would break whatever relies on the game's
  // own.
  const Case cases[] = {
      {Language::Swedish, "SW", "Swedish"},
      {Language::Portuguese, "PT-BR", "Portuguese"},
      {Language::Unknown, "N", "Unknown"},
      {Language::Basque, "BA", "Basque"},
      {Language::Latvian, "LA", "Latvian"},
      {Language::SerboCroatian, "SH", "SerboCroatian"},
      {Language::ChineseSimplified, "ZH-HANS", "ChineseSimplified"},
      {Language::Afrikaans, "AF", "Afrikaans"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Languages::languageCodeForSystemLanguage(c.language), c.code) << c.name;
    EXPECT_EQ(Languages::memberName(c.language), c.name);
    EXPECT_EQ(Languages::parse(c.name), c.language);
  }
  EXPECT_EQ(Languages::parse("chinesetraditional"), Language::ChineseTraditional);
  EXPECT_EQ(Languages::parse("Klingon"), std::nullopt);

  // The level is opened fully so that the message is not filtered out before the capture sees it.
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Log::Capture log;
  // A value outside the table gets the same code as Unknown and leaves a log message.
  EXPECT_EQ(Languages::languageCodeForSystemLanguage(static_cast<Language>(77)), "N");
  EXPECT_TRUE(log.contains("add it to the language table"));
}

TEST(Languages, TheSystemsChineseIsSimplified) {
  EXPECT_EQ(Languages::asSystemLanguage(Language::Chinese), Language::ChineseSimplified);
  EXPECT_EQ(Languages::asSystemLanguage(Language::German), Language::German);
  // Either separator works, and the region matters for Chinese, where zh alone means simplified.
  // Here Swedish is the standard sv, so this is not the reverse of the game's own codes.
  const std::pair<const char*, Language> codes[] = {
      {"zh", Language::ChineseSimplified}, {"zh-TW", Language::ChineseTraditional},
      {"pt_BR", Language::Portuguese},     {"sv", Language::Swedish},
      {"nb", Language::Norwegian},         {"ar-EG", Language::Arabic},
      {"xx", Language::Unknown},
  };
  for (const auto& [code, language] : codes) EXPECT_EQ(Languages::fromSystemCode(code), language) << code;
}

TEST(EmojiTokens, ScansTokensLeftToRightWithoutBacktracking) {
  const std::pair<std::string, std::string> cases[] = {
      {"a :watch: b", "a \xE2\x8C\x9A b"},
      {":unknown: :watch:", ":unknown: \xE2\x8C\x9A"},
      {"x:watch:y:watch:", "x\xE2\x8C\x9Ay\xE2\x8C\x9A"},
      {"no:pe:watch:", "no:pe:watch:"},  // ":pe:" is the token; "watch:" has no opening colon left
      {"::", "::"},
      {"no colon", "no colon"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(EmojiTokens::swapOutEmojiInString(text), expected) << text;
  // A long text of colons and letters is one pass, never deep recursion.
  std::string longText;
  for (int i = 0; i < 200000; ++i) longText += "zq:";
  // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 600,000 characters.
  EXPECT_TRUE(EmojiTokens::swapOutEmojiInString(longText) == longText);
}

}  // namespace
}  // namespace carom
