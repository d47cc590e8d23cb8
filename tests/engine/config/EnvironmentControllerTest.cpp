/*
 * Exercises a key-value store whose text values come back as numbers, booleans, lists, colours, a
 * store name and a regional flag. Keys match in any letter case, and writes take the value first
 * and the key second. Answers differ in how long they last: a typed scalar, even a default, is
 * remembered until the next write, while a parsed list and a recognised marketplace survive later
 * writes. Strings may be overridden by a remote source, and the regional answer depends on
 * callbacks supplied by the caller. A new controller per test keeps these remembered answers from
 * leaking between tests.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

TEST(EnvironmentController, KeysIgnoreCase) {
  EnvironmentController env;
  env.addEnvironmentValueForKey("5", "Max Level Number In Release");
  EXPECT_EQ(env.intForKey("max level number in release", 0), 5);
  EXPECT_EQ(env.stringForKey("MAX LEVEL NUMBER IN RELEASE", "none"), "5");
  // The second spelling must overwrite the first entry. If letter case made two entries, the
  // lookup below would still find 5.
  env.addEnvironmentValueForKey("6", "MAX level number in release");
  EXPECT_EQ(env.objectForUnchangedCaseKey("Max Level Number In Release"), "6");
}

TEST(EnvironmentController, TypedCacheKeepsTheFirstDefaultUntilTheNextWrite) {
  EnvironmentController env;
  EXPECT_EQ(env.intForKey("missing", 3), 3);
  // The missing key was answered with 3 and that answer was cached, so the new default of 7 is
  // ignored.
  EXPECT_EQ(env.intForKey("missing", 7), 3);
  EXPECT_FALSE(env.boolForKey("flag", false));
  EXPECT_FALSE(env.boolForKey("flag", true));
  EXPECT_FLOAT_EQ(env.floatForKey("speed", 1.5f), 1.5f);
  // The float answer of 1.5 for the same key does not leak into the double lookup, so the two
  // types are cached apart.
  EXPECT_DOUBLE_EQ(env.doubleForKey("speed", 2.5), 2.5);

  // A write to an unrelated key is enough to drop the cached answers, which is why the new
  // defaults take effect below.
  env.addEnvironmentValueForKey("unrelated", "other key");
  EXPECT_EQ(env.intForKey("missing", 7), 7);
  EXPECT_TRUE(env.boolForKey("flag", true));
  EXPECT_FLOAT_EQ(env.floatForKey("speed", 4.0f), 4.0f);
}

TEST(EnvironmentController, TypedLookupsParseAndCacheUnreadableValuesAsTheDefault) {
  EnvironmentController env;
  // The comma in "1,000" is a thousands separator, so lives reads as 1000. The text "lots" is no
  // number and falls back to the default.
  env.addEnvironmentVariables({{"lives", "1,000"}, {"ratio", "0.25"}, {"enabled", "Yes"}, {"broken", "lots"}});
  EXPECT_EQ(env.intForKey("lives", 0), 1000);
  EXPECT_FLOAT_EQ(env.floatForKey("ratio", 0.0f), 0.25f);
  EXPECT_TRUE(env.boolForKey("enabled", false));
  EXPECT_EQ(env.intForKey("broken", 9), 9);
  // The failed parse was cached as 9, so the default of 4 given here has no effect.
  EXPECT_EQ(env.intForKey("broken", 4), 9);

  // Writing nullopt removes the value, and like other writes it clears the cached 1000, so the
  // default of 8 is returned next.
  env.addEnvironmentValueForKey(std::nullopt, "lives");
  EXPECT_EQ(env.intForKey("lives", 8), 8);
  EXPECT_EQ(env.objectForKey("lives"), std::nullopt);
  EXPECT_EQ(env.stringForKey("lives", "fallback"), "fallback");
}

TEST(EnvironmentController, ListsAreTrimmedParsedAndKeptForTheProcess) {
  EnvironmentController env;
  env.addEnvironmentValueForKey("1| 2 |x", "weights");
  const std::vector<int>& first = env.intListForKey("weights");
  // An entry that cannot be read keeps its place as 0, so positions in the list still match
  // positions in the text.
  EXPECT_EQ(first, (std::vector<int>{1, 2, 0}));

  env.addEnvironmentValueForKey("4|5", "weights");
  const std::vector<int>& again = env.intListForKey("WEIGHTS");
  // Comparing addresses shows that the same list object is handed back, so a reference taken
  // earlier stays usable after a write to its key.
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again, (std::vector<int>{1, 2, 0}));

  env.addEnvironmentValueForKey(" a |b||", "names");
  // Empty entries are kept: " a |b||" splits at three bars into four parts, the last two empty.
  EXPECT_EQ(env.stringListForKey("names"), (std::vector<std::string>{"a", "b", "", ""}));
  env.addEnvironmentValueForKey("0.5|1,5", "steps");
  // Entries are split on the bar alone. The comma inside "1,5" is dropped as a thousands
  // separator, giving 15 and not 1.5.
  EXPECT_EQ(env.floatListForKey("steps"), (std::vector<float>{0.5f, 15.0f}));
  EXPECT_EQ(env.doubleListForKey("steps"), (std::vector<double>{0.5, 15.0}));
  env.addEnvironmentValueForKey("", "empty");
  // Empty text gives an empty list, not a list holding one zero.
  EXPECT_TRUE(env.intListForKey("empty").empty());
  EXPECT_TRUE(env.stringListForKey("absent").empty());
}

TEST(EnvironmentController, StringsPreferRemoteValues) {
  EnvironmentController env;
  env.addEnvironmentValueForKey("local", "greeting");
  env.addEnvironmentValueForKey("local", "farewell");
  env.setRemoteValueSource([](std::string_view key) -> std::optional<std::string> {
    if (key == "greeting") return "remote";
    return std::nullopt;
  });
  // A local write made after the source was installed still does not win over the remote value in
  // stringForKey.
  env.addEnvironmentValueForKey("local again", "greeting");
  EXPECT_EQ(env.stringForKey("greeting", ""), "remote");
  EXPECT_EQ(env.stringForKey("farewell", ""), "local");
  // This lookup skips the remote source and shows that the local value was stored underneath.
  EXPECT_EQ(env.objectForLowercaseKey("greeting"), "local again");
}

TEST(EnvironmentController, MarketplaceResolvesOnceKnown) {
  EnvironmentController env;
  // Unknown is not remembered, so a store name written later can still be picked up.
  EXPECT_EQ(env.marketplace(), EnvironmentMarketplace::Unknown);
  env.addEnvironmentValueForKey("Google", "marketplaceForLinking");
  EXPECT_EQ(env.marketplace(), EnvironmentMarketplace::GooglePlay);
  env.addEnvironmentValueForKey("steam", "marketplaceforlinking");
  // Once a store has been recognised the answer stays, and the later write of steam is ignored.
  EXPECT_EQ(env.marketplace(), EnvironmentMarketplace::GooglePlay);

  const std::pair<const char*, EnvironmentMarketplace> stores[] = {
      {"ios", EnvironmentMarketplace::iOS},         {"TVOS", EnvironmentMarketplace::tvOS},
      {"amazon", EnvironmentMarketplace::Amazon},   {"huawei", EnvironmentMarketplace::Huawei},
      {"Steam", EnvironmentMarketplace::Steam},     {"ps4", EnvironmentMarketplace::PS4},
      {"XboxOne", EnvironmentMarketplace::XboxOne}, {"switch", EnvironmentMarketplace::Switch},
      {"gog", EnvironmentMarketplace::Unknown},
  };
  for (const auto& [name, store] : stores) {
    // Each name needs its own controller, because a recognised store would stick and decide the
    // following rows.
    EnvironmentController fresh;
    fresh.addEnvironmentValueForKey(name, "marketplaceForLinking");
    EXPECT_EQ(fresh.marketplace(), store) << name;
  }
}

TEST(EnvironmentController, MajorVersionKeepsMajorAndFirstMinorDigit) {
  // The result keeps the text before the first dot, the dot and one more character: "3.14.2" gives
  // "3.1". Without a dot the text is returned whole.
  const std::pair<const char*, const char*> cases[] = {{"3.14.2", "3.1"}, {"2", "2"}, {"10.0", "10.0"}, {"", ""}};
  for (const auto& [version, major] : cases) {
    EnvironmentController env;
    env.addEnvironmentValueForKey(version, "bundleversion");
    EXPECT_EQ(env.majorVersionString(), major) << version;
  }
}

TEST(EnvironmentController, ColoursReadNamesHexAndComponents) {
  // The level is not tied to this controller, so it is raised before the failures are counted and
  // set to None again at the end.
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  EnvironmentController env;
  // A key made of "color name " and a name defines a custom colour, which the "sky" row below
  // finds by its short name.
  env.addEnvironmentValueForKey("0.2,0.4,0.6", "color name sky");
  env.addEnvironmentValueForKey("#ff8000", "banner colour");

  // White is the answer for text that cannot be used, such as a three-digit hex or only two
  // components. Hex digits map to a byte over 255, so 80 becomes 128/255, and a missing fourth
  // component means alpha 1.
  const std::pair<const char*, Color> cases[] = {
      {"", Color::white()},
      {"clear", {0, 0, 0, 0}},
      {"black", {0, 0, 0, 1}},
      {"purple", {1, 0, 1, 1}},
      {"orange", {1, 0.5f, 0, 1}},
      {"yellow", {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"Red", Color::white()},
      {"#00FF80", {0, 1, 128.0f / 255.0f, 1}},
      {"#fff", Color::white()},
      {"sky", {0.2f, 0.4f, 0.6f, 1}},
      {"0.1,0.2,0.3,0.5", {0.1f, 0.2f, 0.3f, 0.5f}},
      {"0.1,0.2", Color::white()},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(env.colorWithString(text), expected) << text;
  EXPECT_EQ(env.colorForKey("banner colour"), (Color{1, 128.0f / 255.0f, 0, 1}));
  EXPECT_EQ(env.hexColor("blue"), (Color{0, 0, 1, 1}));

  // Capture starts after the table, so its rows that fall back to white do not add to the two
  // failures counted below.
  Log::Capture log;
  EXPECT_EQ(env.colorWithString("#gg0000"), Color::white());
  EXPECT_EQ(env.colorWithString("a,b,c"), Color::white());
  EXPECT_EQ(log.count("[EnvironmentController] Cannot read the colour"), 2u);
  KDebug::SetLogLevel(KDebug::LogLevel::None);
}

TEST(EnvironmentController, ColourTextRoundTrips) {
  EnvironmentController env;
  // These components are exact binary fractions, so the text form loses nothing and the comparison
  // can be exact.
  const Color color{0.25f, 0.5f, 1.0f, 0.75f};
  EXPECT_EQ(EnvironmentController::stringWithColor(color), "0.25,0.5,1,0.75");
  EXPECT_EQ(env.colorWithString(EnvironmentController::stringWithColor(color)), color);
}

// One row of the regional test: what each callback answers, which flag is stored beforehand, and
// the expected result.
struct RegionalCase {
  const char* name;
  std::string network;
  std::string locale;
  bool remoteThisRun;
  bool remembered;
  std::optional<std::string> rememberedLine;
  std::string storedFlag;
  std::string language;
  bool expected;
};

// The rows follow the order of the decision. A network or locale country code settles it first,
// then a stored flag backed by a remote override, then the system language. A flag of "no" does
// not end the search: with ChineseTraditional the answer is still true.
TEST(EnvironmentController, RegionalModeFollowsItsSteps) {
  const RegionalCase cases[] = {
      {"network cn", "CN", "", false, false, {}, "", "English", true},
      {"network chn", "chn", "", false, false, {}, "", "English", true},
      {"locale cn", "us", "Cn", false, false, {}, "", "English", true},
      {"remote this run says yes", "", "", true, false, {}, "yes", "English", true},
      {"remote this run says no, language decides", "", "", true, false, {}, "no", "ChineseTraditional", true},
      {"remote this run says no", "", "", true, false, {}, "no", "English", false},
      {"remembered line says yes", "", "", false, true, "setenv\tIsInChina\tyes", "", "English", true},
      {"remembered without a line", "", "", false, true, {}, "yes", "English", false},
      {"language chinese", "", "", false, false, {}, "", "Chinese", true},
      {"language simplified", "", "", false, false, {}, "", "ChineseSimplified", true},
      {"nothing", "", "", false, false, {}, "", "English", false},
  };
  for (const auto& c : cases) {
    EnvironmentController env;
    if (!c.storedFlag.empty()) env.addEnvironmentValueForKey(c.storedFlag, "IsInChina");
    RegionalModeInputs inputs;
    // The callbacks hold references to the row and to env, which is fine because both outlive the
    // isInChina call below.
    inputs.networkCountryCode = [&] { return c.network; };
    inputs.localeCountryCode = [&] { return c.locale; };
    inputs.remoteOverrideThisRun = [&] { return c.remoteThisRun; };
    inputs.remoteOverrideRemembered = [&] { return c.remembered; };
    // The "remembered without a line" row stores "yes" yet expects false, so a remembered override
    // counts only when its line is found again.
    inputs.findRemoteLineContaining = [&](std::string_view) { return c.rememberedLine; };
    // Acts as the command runner and writes the flag only for the exact expected line, so the row
    // passes only if the line found is handed over unchanged.
    inputs.runCommand = [&](const std::string& line) {
      if (line == "setenv\tIsInChina\tyes") env.addEnvironmentValueForKey("yes", "isinchina");
    };
    inputs.systemLanguage = [&] { return c.language; };
    env.setRegionalModeInputs(std::move(inputs));
    EXPECT_EQ(env.isInChina(), c.expected) << c.name;
  }
}

TEST(EnvironmentController, RegionalModeWithNoInputsIsOff) {
  EnvironmentController env;
  // With no callbacks installed at all, the question must still be answered, and the answer is
  // false.
  EXPECT_FALSE(env.isInChina());
}

}  // namespace
}  // namespace carom
