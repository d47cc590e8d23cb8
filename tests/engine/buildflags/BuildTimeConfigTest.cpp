/*
 * Checks how flag words are read into typed values. A flag takes the words after it up to the next
 * word that starts with a dash, and lookups fall back to a default when there is no usable value.
 * The same reading serves a given word list, the build's own flags, and run-time arguments, which
 * come from an explicit override or from the running Game.
 */
#include "engine/buildflags/BuildTimeConfig.h"

#include <gtest/gtest.h>

#include "engine/config/EnvironmentController.h"
#include "platform/app/Game.h"

namespace carom {
namespace {

TEST(BuildTimeConfig, ReadsFlagValuesUpToTheNextFlag) {
  // The title arrives as two words, which are joined with a space and lose their quotes. The word
  // -5 starts with a dash, so it counts as a flag and leaves -offset without a value.
  const BuildTimeConfig words({"-marketplaceForLinking", "google", "-verboselogging", "yes", "-title", "\"Big",
                               "Night\"", "-offset", "-5", "-count", "12", "-count", "13", "-ratio", "2.5",
                               "-debug", "true", "-empty"});
  EXPECT_EQ(words.argStringForFlag("-marketplaceForLinking"), "google");
  EXPECT_TRUE(words.argBoolForFlag("-verboselogging", false));
  EXPECT_EQ(words.argStringForFlag("-title"), "Big Night");
  EXPECT_EQ(words.argStringForFlag("-offset", "none"), "none");
  EXPECT_EQ(words.argIntForFlag("-offset", 7), 7);
  // The first of two equal flags wins.
  EXPECT_EQ(words.argIntForFlag("-count", 0), 12);
  EXPECT_FLOAT_EQ(words.argFloatForFlag("-ratio", 0.0f), 2.5f);
  // The word true does not count as a yes, and it gives false instead of the default. A flag with
  // no words, as in the next check, does give the default.
  EXPECT_FALSE(words.argBoolForFlag("-debug", true));
  EXPECT_TRUE(words.argBoolForFlag("-empty", true));
  EXPECT_EQ(words.argStringForFlag("-missing", "d"), "d");
  EXPECT_EQ(words.argStringForFlag("-MarketplaceForLinking", "exact"), "exact");
  // Ten counts both -count entries and the -5.
  EXPECT_EQ(words.allFlags().size(), 10u);
}

TEST(BuildTimeConfig, CopiesFlagsAsKeysWithoutTheDash) {
  const BuildTimeConfig words({"-store", "steam", "-store", "ps4", "-buildNumber", "41", "-bare"});
  EnvironmentController environment;
  words.copyFlagsInto(environment);
  EXPECT_EQ(environment.stringForKey("store"), "steam");
  EXPECT_EQ(environment.intForKey("buildnumber", 0), 41);
  // A flag without a value still creates its key, so the default is not returned.
  EXPECT_EQ(environment.stringForKey("bare", "unset"), "");
}

TEST(BuildTimeConfig, BuildCarriesItsIdentity) {
  const BuildTimeConfig& build = BuildTimeConfig::build();
  EXPECT_FALSE(build.argStringForFlag("-marketplaceForLinking").empty());
  EXPECT_FALSE(build.argStringForFlag("-bundleversion").empty());
  // The default of -1 makes a missing build number fail the check.
  EXPECT_GE(build.argIntForFlag("-buildNumber", -1), 0);
}

TEST(BuildTimeConfig, RunTimeArgsUseTheSameReading) {
  BuildTimeConfig::setRunTimeArgs(std::vector<std::string>{"carom", "--headless", "-botTask", "soak", "test"});
  EXPECT_EQ(BuildTimeConfig::runTimeArgForFlag("-botTask"), "soak test");
  EXPECT_EQ(BuildTimeConfig::runTimeArgForFlag("--headless", "on"), "on");
  // Removes the override, so the next test reads the arguments of its Game.
  BuildTimeConfig::setRunTimeArgs(std::nullopt);
}

TEST(BuildTimeConfig, RunTimeArgsComeFromTheRunningGame) {
  GameOptions options;
  options.logToFile = false;
  options.flagWords = {"-botTask", "soak", "-quiet", "-seedText", "a", "b"};
  Game game(options);
  EXPECT_EQ(BuildTimeConfig::runTimeArgForFlag("-botTask"), "soak");
  // The next word is another flag, so -quiet has no value, whereas -seedText takes both words
  // after it.
  EXPECT_EQ(BuildTimeConfig::runTimeArgForFlag("-quiet", "none"), "none");
  EXPECT_EQ(BuildTimeConfig::runTimeArgForFlag("-seedText"), "a b");
}

}  // namespace
}  // namespace carom
