#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

namespace carom {
namespace {

TEST(CommandLine, ReadsTheGameOptionsAndKeepsBuildFlags) {
  const CommandLine line = CommandLine::parse(
      std::vector<std::string>{"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--seed", "42", "--fixed-step",
                               "0.02", "-targetStore", "google", "-verboselogging", "-buildNumber", "-7"});
  ASSERT_TRUE(line.ok()) << line.error;
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.frames, 120);
  EXPECT_EQ(line.dataDir, std::filesystem::path("/tmp/x"));
  EXPECT_EQ(line.seed, 42u);
  EXPECT_DOUBLE_EQ(*line.fixedStep, 0.02);
  using Flags = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(line.buildFlags, (Flags{{"targetStore", "google"}, {"verboselogging", ""}, {"buildNumber", "-7"}}));
  EXPECT_EQ(line.buildFlag("targetStore"), "google");
  EXPECT_EQ(line.buildFlag("missing"), std::nullopt);
  EXPECT_EQ(line.words.size(), 14u);
}

TEST(CommandLine, BadLinesNameTheProblem) {
  struct Case {
    std::vector<std::string> words;
    std::string error;
  };
  const Case cases[] = {
      {{"--frames"}, "--frames needs a frame count"},
      {{"--frames", "0"}, "--frames needs a whole number of 1 or more, got '0'"},
      {{"--frames", "ten"}, "--frames needs a whole number of 1 or more, got 'ten'"},
      {{"--seed", "-1"}, "--seed needs a whole number of 0 or more, got '-1'"},
      {{"--fixed-step", "0"}, "--fixed-step needs seconds above 0 and at most 1, got '0'"},
      {{"--fixed-step", "nan"}, "--fixed-step needs seconds above 0 and at most 1, got 'nan'"},
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"stray"}, "unexpected argument 'stray'"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLine::parse(c.words).error, c.error);
}

TEST(CommandLine, HelpListsEveryOption) {
  EXPECT_TRUE(CommandLine::parse(std::vector<std::string>{"--help"}).help);
  for (const char* option : {"--headless", "--frames", "--data-dir", "--seed", "--fixed-step", "--help", "-flag"}) {
    EXPECT_NE(CommandLine::usage().find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace carom
