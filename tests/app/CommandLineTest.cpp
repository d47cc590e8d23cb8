/*
 * Feeds lists of command-line words to CommandLine::parse and checks what comes back: the typed
 * option fields on success, the exact error text on failure. No game is booted and the cases share
 * no state, so they can run in any order. Together they pin down how a word is read: as a
 * double-dash option with its value, as a single-dash flag with the words that belong to it, or as
 * the link the game was started with. The help text is checked against the option names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/launch/LaunchLink.h"

namespace carom {
namespace {

TEST(CommandLine, ReadsTheGameOptionsAndKeepsFlagWords) {
  const CommandLine line = CommandLine::parse(std::vector<std::string>{
      "--headless", "--frames", "120", "-targetStore", "google", "play", "-verboselogging", "--data-dir", "/tmp/x",
      "--seed", "42", "--fixed-step", "0.02", "-buildNumber", "-7", "--version", "--autoplay", "--levels", "30"});
  ASSERT_TRUE(line.ok()) << line.error;
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.frames, 120);
  EXPECT_EQ(line.dataDir, std::filesystem::path("/tmp/x"));
  EXPECT_EQ(line.seed, 42u);
  EXPECT_DOUBLE_EQ(*line.fixedStep, 0.02);
  EXPECT_TRUE(line.version);
  EXPECT_TRUE(line.autoplay);
  EXPECT_EQ(line.levels, 30);
  // Value words run up to the next dash word, as in the build's own flags: "-7" is a flag.
  EXPECT_EQ(line.flagWords, (std::vector<std::string>{"-targetStore", "google", "play", "-verboselogging",
                                                      "-buildNumber", "-7"}));
  // The words field keeps the whole line, option names and values included, while flagWords holds
  // just the 6 of these 19 words that belong to single-dash flags.
  EXPECT_EQ(line.words.size(), 19u);
}

TEST(CommandLine, BadLinesNameTheProblem) {
  struct Case {
    std::vector<std::string> words;
    std::string error;
  };
  // A missing value and a bad value have separate messages, and a bad one is quoted back. A plain
  // word is refused after --headless, which takes no value; after a single-dash flag the same word
  // would belong to that flag.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a frame count"},
      {{"--frames", "0"}, "--frames needs a whole number of 1 or more, got '0'"},
      {{"--frames", "ten"}, "--frames needs a whole number of 1 or more, got 'ten'"},
      {{"--seed", "-1"}, "--seed needs a whole number of 0 or more, got '-1'"},
      {{"--fixed-step", "0"}, "--fixed-step needs seconds above 0 and at most 1, got '0'"},
      {{"--fixed-step", "nan"}, "--fixed-step needs seconds above 0 and at most 1, got 'nan'"},
      {{"--levels", "0"}, "--levels needs a whole number of 1 or more, got '0'"},
      {{"--levels"}, "--levels needs a level count"},
      {{"--tool"}, "--tool needs a tool name"},
      {{"--tool", "paint"}, "--tool knows only 'difficulty', got 'paint'"},
      {{"--scripted", "--test"}, "--test needs a test name"},
      {{"-autoplay"}, "unknown option -autoplay: did you mean --autoplay?"},
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--headless", "stray"}, "unexpected argument 'stray'"},
      {{"-"}, "unexpected argument '-'"},
      // A double-dash option typed with one dash is refused, not taken as a flag.
      {{"-frames", "60"}, "unknown option -frames: did you mean --frames?"},
      {{"-headless"}, "unknown option -headless: did you mean --headless?"},
      {{"-data-dir", "/tmp"}, "unknown option -data-dir: did you mean --data-dir?"},
      {{"-version"}, "unknown option -version: did you mean --version?"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLine::parse(c.words).error, c.error);
}

// The desktop's handler of the game's scheme starts the game with the link it was sent; one link
// a line, and only a word that is a link.
TEST(CommandLine, TakesTheLinkTheGameWasStartedWith) {
  const CommandLine line = CommandLine::parse({"--headless", "carom://support?code=GIFT-1", "-verboselogging"});
  ASSERT_TRUE(line.ok()) << line.error;
  EXPECT_EQ(line.link, "carom://support?code=GIFT-1");
  EXPECT_EQ(line.flagWords, std::vector<std::string>{"-verboselogging"});
  // Each list breaks one rule: a second link, no scheme, nothing after the slashes, a scheme
  // starting with a digit, a space inside the link. The refused word stands last in its list, so
  // words.back() labels a failure.
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"carom://a", "carom://b"}, "unexpected argument 'carom://b'"},
      {{"://nothing"}, "unexpected argument '://nothing'"},
      {{"carom://"}, "unexpected argument 'carom://'"},
      {{"1x://host"}, "unexpected argument '1x://host'"},
      {{"carom://a b"}, "unexpected argument 'carom://a b'"},
  };
  for (const auto& [words, error] : refused) EXPECT_EQ(CommandLine::parse(words).error, error) << words.back();
  const std::string longest = "carom://support?code=" + std::string(LaunchLink::kMaxLength - 21, 'A');
  EXPECT_EQ(CommandLine::parse({longest}).link, longest);
  EXPECT_FALSE(CommandLine::parse({longest + "A"}).ok()) << "a link past the length limit is refused";
}

TEST(CommandLine, NamesTheToolToRun) {
  EXPECT_EQ(CommandLine::parse(std::vector<std::string>{"--tool", "difficulty"}).tool, "difficulty");
  // Without --tool the field stays empty, which keeps "no tool" apart from a named one.
  EXPECT_FALSE(CommandLine::parse(std::vector<std::string>{"--headless"}).tool);
}

TEST(CommandLine, HelpListsEveryOption) {
  EXPECT_TRUE(CommandLine::parse(std::vector<std::string>{"--help"}).help);
  for (const char* option : {"--headless", "--frames", "--data-dir", "--seed", "--fixed-step", "--help", "--version",
                             "--editor", "--autoplay", "--levels", "--tool", "-flag"}) {
    EXPECT_NE(CommandLine::usage().find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, TheScriptedRunTakesATestNameAndLeavesTheBotsSingleDashTestAFlag) {
  const CommandLine named = CommandLine::parse({"--headless", "--scripted", "--test", "star_chest"});
  ASSERT_TRUE(named.ok()) << named.error;
  EXPECT_TRUE(named.scripted);
  EXPECT_EQ(named.test, "star_chest");
  // Unlike -frames, which is refused as a mistyped --frames, -test passes as a flag with its value
  // word and leaves the test field unset.
  const CommandLine flag = CommandLine::parse({"--scripted", "-test", "free_gift,star_chest"});
  ASSERT_TRUE(flag.ok()) << flag.error;
  EXPECT_FALSE(flag.test.has_value());
  EXPECT_EQ(flag.flagWords, (std::vector<std::string>{"-test", "free_gift,star_chest"}));
}

}  // namespace
}  // namespace carom
