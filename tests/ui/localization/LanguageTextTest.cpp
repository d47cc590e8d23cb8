#include <gtest/gtest.h>

#include "engine/logging/KDebug.h"
#include "platform/log/Log.h"
#include "ui/localization/DisplayOrder.h"
#include "ui/localization/EmojiTokens.h"
#include "ui/localization/Language.h"
#include "ui/text/LineReversal.h"

namespace carom {
namespace {

TEST(Languages, CodesAreTheGamesOwnAndNamesReadBackIgnoringCase) {
  struct Case {
    Language language;
    const char* code;
    const char* name;
  };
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

  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Log::Capture log;
  EXPECT_EQ(Languages::languageCodeForSystemLanguage(static_cast<Language>(77)), "N");
  EXPECT_TRUE(log.contains("add it to the language table"));
}

TEST(Languages, TheSystemsChineseIsSimplified) {
  EXPECT_EQ(Languages::asSystemLanguage(Language::Chinese), Language::ChineseSimplified);
  EXPECT_EQ(Languages::asSystemLanguage(Language::German), Language::German);
  const std::pair<const char*, Language> codes[] = {
      {"zh", Language::ChineseSimplified}, {"zh-TW", Language::ChineseTraditional},
      {"pt_BR", Language::Portuguese},     {"sv", Language::Swedish},
      {"nb", Language::Norwegian},         {"ar-EG", Language::Arabic},
      {"xx", Language::Unknown},
  };
  for (const auto& [code, language] : codes) EXPECT_EQ(Languages::fromSystemCode(code), language) << code;
}

TEST(DisplayOrder, ReversesRightToLeftTextKeepingLatinRunsAndMirroringBrackets) {
  const std::pair<const char*, const char*> cases[] = {
      {"\u0627\u0628 \u062C\u062F", "\u062F\u062C \u0628\u0627"},          // two words: order and letters reversed
      {"\u0645\u0646\u0630 <1> \u062F", "\u062F <1> \u0630\u0646\u0645"},  // the placeholder reads as written
      {"\u0623 Google Play \u0628!", "!\u0628 Google Play \u0623"},        // a Latin run keeps its order
      {"(\u0628)", "(\u0628)"},
      {"\u0628<br>\u062C", "\u062C<br>\u0628"},
      {"\u00D7<1>", "<1>\u00D7"},                              // a sign before a placeholder
      {"\u0623 Level <2> \u0628", "\u0628 Level <2> \u0623"},  // a placeholder after a Latin word
  };
  for (const auto& [reading, display] : cases) EXPECT_EQ(DisplayOrder::rightToLeft(reading), display) << reading;
}

TEST(LineReversal, PutsWrappedLinesLastFirst) {
  EXPECT_EQ(LineReversal::reversed("A1 B2 C3", {0, 3, 6}), "C3\nB2 \nA1 ");
  EXPECT_EQ(LineReversal::reversed("\u0627\u0628\n\u062C", {0, 3}), "\u062C\n\u0627\u0628");  // code point starts
  EXPECT_EQ(LineReversal::reversed("one line", {0}), "one line");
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
  EXPECT_TRUE(EmojiTokens::swapOutEmojiInString(longText) == longText);
}

}  // namespace
}  // namespace carom
