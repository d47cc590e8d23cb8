/*
 * Runs the commands that every script can use and reads their effects from the environment, the
 * log and the notification server. The fixture registers them on the static dispatcher and points
 * the block locator at its own configuration, so that a test can load a script and run its blocks.
 * Environment values outlast a test, which is why the keys carry distinctive names and some are
 * cleared before use. Dice parsing and rolling are tested directly as well as through the roll
 * command.
 */
#include "engine/commands/SharedCommands.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/commands/CommandDispatch.h"
#include "engine/commands/ConfigurationContainer.h"
#include "engine/commands/Randomness.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "engine/random/KuldraRandom.h"
#include "platform/log/Log.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class SharedCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    SharedCommands::registerSharedCommands();
    // Hands out the address of the fixture's configuration, so a script loaded later in a test is
    // seen without setting the locator again. TearDown must empty the locator before that object
    // dies.
    CommandDispatch::setConfigurationLocator([this] { return CommandDispatch::ConfigurationSource{true, &config}; });
  }
  void TearDown() override {
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    CommandDispatch::dispatcher().clearCommandRegistry();
    CommandDispatch::setConfigurationLocator({});
    // Region and random state belong to the process, so both are put back for the tests that
    // follow.
    env().setRegionalModeInputs({});
    KuldraRandom::Clear();
  }
  static EnvironmentController& env() { return EnvironmentController::instance(); }
  static void run(std::string_view line) { CommandDispatch::dispatcher().runCommand(line); }
  static void chinaMode(bool on) {
    RegionalModeInputs inputs;
    // Without a language source the mode counts as off, so switching off means passing empty
    // inputs.
    if (on) inputs.systemLanguage = [] { return std::string("ChineseSimplified"); };
    env().setRegionalModeInputs(inputs);
  }

  ConfigurationContainer config;
  Log::Capture capture;
};

TEST_F(SharedCommandsTest, SetEnvFamilyStoresLowerCasedValues) {
  run("setEnv\tShared Key\tMiXeD");
  run("SETGLOBAL\tshared global\t12");
  run("setConfigIntArray\tshared list\t1|2");
  run("setEnv\tshared cleared\tx");
  // A key without a value removes what the line before stored, so the read below falls back to its
  // default. The bare setEnv after it does nothing and logs nothing.
  run("setEnv\tshared cleared");
  run("setEnv");
  EXPECT_EQ(env().objectForUnchangedCaseKey("shared key"), "mixed");
  EXPECT_EQ(env().intForKey("shared global", 0), 12);
  EXPECT_EQ(env().stringForKey("shared list"), "1|2");
  EXPECT_EQ(env().stringForKey("shared cleared", "gone"), "gone");
  EXPECT_TRUE(capture.entries().empty());
}

TEST_F(SharedCommandsTest, PrefixedAndPositionalKeys) {
  run("setVolume\tMusic\t0.5");
  run("setSound\tpop\tSfx_Pop");
  run("setArgs\tA\tb");
  // The command adds its own prefix to the lower-cased name: Music ends up under "sound volume
  // music" and pop under "sound key pop".
  EXPECT_FLOAT_EQ(env().floatForKey("sound volume music", 0.0f), 0.5f);
  EXPECT_EQ(env().stringForKey("sound key pop"), "sfx_pop");
  // Numbering starts at the first field after the command name, so two arguments fill argv0 and
  // argv1.
  EXPECT_EQ(env().stringForKey("argv0"), "a");
  EXPECT_EQ(env().stringForKey("argv1"), "b");
  EXPECT_EQ(env().stringForKey("argv2", "none"), "none");
}

TEST_F(SharedCommandsTest, ClearEnvCacheDropsCachedDefaults) {
  EXPECT_EQ(env().intForKey("shared cache probe", 3), 3);
  // A default is remembered when it is first used, so the 7 is ignored until the cache is cleared.
  EXPECT_EQ(env().intForKey("shared cache probe", 7), 3);
  run("clearEnvCache");
  EXPECT_EQ(env().intForKey("shared cache probe", 7), 7);
}

TEST_F(SharedCommandsTest, ExternalUrlKeepsCaseAndFollowsTheStore) {
  // The fields after the key hold one address per store, in the order iOS, tvOS, Google Play,
  // Amazon.
  const char* line = "setExternalURL\tShared Url\tIOS\tTV\thttps://Play.Example/X\tAMZ";
  if (env().marketplace() == EnvironmentMarketplace::Unknown) {
    run(line);
    EXPECT_EQ(env().stringForKey("shared url", "unset"), "");
  }
  // The store resolves once per process; whichever it is, its own field is stored.
  env().addEnvironmentValueForKey("Google", "marketplaceForLinking");
  const std::map<EnvironmentMarketplace, std::string> expected{{EnvironmentMarketplace::iOS, "IOS"},
                                                               {EnvironmentMarketplace::tvOS, "TV"},
                                                               {EnvironmentMarketplace::GooglePlay, "https://Play.Example/X"},
                                                               {EnvironmentMarketplace::Amazon, "AMZ"}};
  const auto store = expected.find(env().marketplace());
  run(line);
  // A store without a field of its own gets an empty text. The other addresses keep their
  // capitals, unlike the values written by setEnv.
  EXPECT_EQ(env().objectForUnchangedCaseKey("Shared Url"), store == expected.end() ? "" : store->second);
}

TEST_F(SharedCommandsTest, ChinaOnlyCommands) {
  const char* lines[] = {"setChinaOverride\tsetEnv\tshared china\tOn", "setConfigChina\tshared china config\tyes"};
  // Storing no value removes the key, so a value from an earlier run cannot pass for one set here.
  env().addEnvironmentValueForKey(std::nullopt, "shared china");
  env().addEnvironmentValueForKey(std::nullopt, "shared china config");
  chinaMode(false);
  for (const char* line : lines) run(line);
  EXPECT_EQ(env().stringForKey("shared china", "unset"), "unset");
  EXPECT_EQ(env().stringForKey("shared china config", "unset"), "unset");

  chinaMode(true);
  // The same lines that did nothing before now take effect. The override drops its own name and
  // runs the rest, so the first line acts as setEnv with the key "shared china".
  for (const char* line : lines) run(line);
  EXPECT_EQ(env().stringForKey("shared china"), "on");
  EXPECT_TRUE(env().boolForKey("shared china config", false));

  run("setChinaOverride\troll\t1d1");
  // The failure is logged under the nested command's name, not under the override's. The roll
  // fails because no key is given for its result.
  EXPECT_TRUE(capture.contains("Command Failed: syntax error :: roll"));
}

TEST_F(SharedCommandsTest, ChinaOverrideLeavesItsStoredLineIntact) {
  config.resetConfig("::china\nsetChinaOverride\tsetEnv\tshared stored\tyes\n");
  chinaMode(true);
  CommandDispatch::runBlock("china");
  const auto& line = config.commandBlockWithKey("china")->commandList.front();
  EXPECT_EQ(line->commandName(), "setchinaoverride");
  // Running the nested part must not cut the stored line down to three fields, or a second run of
  // the block would execute something else.
  EXPECT_EQ(line->argCount(), 4);
}

TEST_F(SharedCommandsTest, RunFindsBlocksIgnoringCaseAndReportsMissingOnes) {
  config.resetConfig("::levels\nsetEnv\tshared ran\tyes\n::loop\nrun\tloop\n");
  run("run\tLEVELS");
  EXPECT_TRUE(env().boolForKey("shared ran", false));

  run("run\tnowhere");
  EXPECT_TRUE(capture.contains("[SharedCommands] Cannot find script: nowhere"));
  EXPECT_TRUE(capture.contains("Command Failed: Cannot find script: nowhere :: run"));
  run("run");
  EXPECT_TRUE(capture.contains("Command Failed: Syntax error :: run"));

  // The block calls itself, so only a limit on the nesting depth ends the run.
  run("run\tloop");
  EXPECT_TRUE(capture.contains("[SharedCommands] Runs nested too deeply at script: loop"));
}

TEST_F(SharedCommandsTest, PostNotificationSendsItsOptionalText) {
  TestGame game;
  GameObject* owner = GameObject::create("shared commands listener");
  std::vector<std::string> heard;
  NotificationServer::instance().addObserver(owner, "SharedCommandsProbe", [&](const std::any& payload) {
    // The pointer form of the cast gives null instead of throwing when the payload is not a
    // string, which is how a notification without text is recognised.
    const std::string* text = std::any_cast<std::string>(&payload);
    heard.push_back(text ? *text : "(none)");
  });
  run("postNotification\tSharedCommandsProbe\tHello There");
  run("postNotification\tsharedcommandsprobe");
  run("postNotification");
  // The observer captures heard by reference, and the server lives on after this test.
  NotificationServer::instance().removeObserver(owner, "SharedCommandsProbe");
  // Both spellings reach the observer, so names match whatever their case, while the text itself
  // arrives in lower case.
  EXPECT_EQ(heard, (std::vector<std::string>{"hello there", "(none)"}));
  EXPECT_TRUE(capture.contains("Command Failed: Syntax error :: postnotification"));
}

TEST(Dice, PartsOfADiceText) {
  struct Case {
    const char* dice;
    int rolls, sides, bonus;
  };
  // Parts that are absent or unreadable count as 0: d8 has no roll count, 3d no sides, and the x
  // in 2d6+x is no bonus. Blanks around the sign and a capital D are accepted.
  const Case cases[] = {
      {"2d6+3", 2, 6, 3}, {"1D1 - 5", 1, 1, -5}, {"3d", 3, 0, 0},  {"+4", 0, 0, 4},
      {"d8", 0, 8, 0},    {"2d6+x", 2, 6, 0},    {"xyz", 0, 0, 0}, {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Randomness::numberOfRolls(c.dice), c.rolls) << c.dice;
    EXPECT_EQ(Randomness::diceSides(c.dice), c.sides) << c.dice;
    EXPECT_EQ(Randomness::bonus(c.dice), c.bonus) << c.dice;
  }
}

TEST_F(SharedCommandsTest, RollStoresEachDieAndTheTotal) {
  run("roll\t1d1-5\tshared roll");
  EXPECT_EQ(env().stringForKey("shared roll_0"), "1");
  // A one-sided die shows 1, and 1 - 5 gives -4, so totals may fall below zero. Each die is stored
  // under the key with its index added, the total under the key itself.
  EXPECT_EQ(env().stringForKey("shared roll"), "-4");

  // A fixed seed makes the 200 rolls the same on each run.
  KuldraRandom::Init(std::uint64_t{20240601});
  for (int i = 0; i < 200; ++i) {
    const int total = Randomness::rollWithDice("2d6+3", "shared dice");
    const int first = env().intForKey("shared dice_0", 0);
    const int second = env().intForKey("shared dice_1", 0);
    ASSERT_GE(first, 1);
    ASSERT_LE(first, 6);
    ASSERT_GE(second, 1);
    ASSERT_LE(second, 6);
    // Ties the total to the stored dice: 2 and 5, for example, must give 2 + 5 + 3 = 10.
    ASSERT_EQ(total, first + second + 3);
  }
  // Dice without sides still add up to something: three of them total 3.
  EXPECT_EQ(Randomness::rollWithDice("3d", "shared flat"), 3);

  run("roll\t2d6");
  EXPECT_TRUE(capture.contains("Command Failed: syntax error :: roll"));
}

TEST_F(SharedCommandsTest, RandomRangeStoresAFloatBetweenItsBounds) {
  // Equal bounds leave a single possible result, so this value can be checked exactly.
  run("randomRange\t2\t2\tshared range");
  EXPECT_FLOAT_EQ(env().floatForKey("shared range", 0.0f), 2.0f);
  run("randomRange\t0.25\t0.5\tshared range");
  const float value = env().floatForKey("shared range", -1.0f);
  EXPECT_GE(value, 0.25f);
  EXPECT_LE(value, 0.5f);
  // Without a key there is nowhere to store the number. Unlike roll, this command then stays
  // silent, as the empty log shows.
  run("randomRange\t1\t2");
  EXPECT_TRUE(capture.entries().empty());
}

}  // namespace
}  // namespace carom
