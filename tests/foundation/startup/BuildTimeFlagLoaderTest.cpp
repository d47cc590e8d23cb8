/*
 * Runs the flag loader on hand-made word lists and checks which values reach the
 * EnvironmentController, what is logged and how often the copy is counted. The loader marks the
 * process as booted in that same shared environment, and StartupFixture clears the mark before
 * each test so that a first copy can happen again. A test sets the word list on the loader, calls
 * copy and then reads the results back through value.
 */
#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "tests/foundation/startup/StartupFixture.h"

namespace carom {
namespace {

class BuildTimeFlagLoaderTest : public StartupFixture {
 protected:
  BuildTimeFlagLoaderTest() {
    loader = GameObject::create("Flags")->addComponent<BuildTimeFlagLoader>();
    NotificationServer::instance().addObserver(loader->gameObject(), BuildTimeFlagLoader::kFlagsAddedNotification,
                                               [this] { ++flagsAdded; });
  }

  // Returns true only if the completion ran before bootstrap returned, because the result is read
  // straight after the call.
  bool copy() {
    bool completed = false;
    loader->bootstrap(BootCompletion("test", [&] { completed = true; }));
    return completed;
  }
  int bootCounter() { return Preferences::device().getInt(BuildTimeFlagLoader::kBootCounterKey, 0); }
  // The default text makes a key that was never set differ from one holding an empty value.
  std::string value(const char* key) { return EnvironmentController::instance().stringForKey(key, "<none>"); }

  BuildTimeFlagLoader* loader = nullptr;
  int flagsAdded = 0;
};

TEST_F(BuildTimeFlagLoaderTest, CopiesTheFlagsOncePerProcess) {
  // A word with a leading dash starts a key, and the words after it are joined with spaces, so
  // "Steam", "Deck" becomes "Steam Deck". A key with no words after it, such as "-bare", is not
  // stored.
  const BuildTimeConfig words({"-verboselogging", "Yes", "-store", "Steam", "Deck", "-bare", "-flagmarket", "ios"});
  loader->buildTimeConfigTemplate = &words;
  ASSERT_TRUE(copy());
  EXPECT_EQ(value("verboselogging"), "Yes");
  EXPECT_EQ(value("store"), "Steam Deck");
  EXPECT_EQ(value("bare"), "<none>");
  EXPECT_EQ(value("flagmarket"), "ios");
  EXPECT_TRUE(game.log().contains("[BuildTimeFlagLoader] Setting Verbose Logging."));
  EXPECT_EQ(flagsAdded, 1);
  EXPECT_EQ(bootCounter(), 1);

  // Verbose logging came on: the second run's note is written.
  const BuildTimeConfig other({"-store", "web"});
  loader->buildTimeConfigTemplate = &other;
  ASSERT_TRUE(copy());
  EXPECT_TRUE(game.log().contains("[BuildTimeFlagLoader] Already booted, bailing"));
  // The second word list is ignored as a whole: store does not become "web", and neither the
  // notification nor the counter moves.
  EXPECT_EQ(value("store"), "Steam Deck");
  EXPECT_EQ(flagsAdded, 1);
  EXPECT_EQ(bootCounter(), 1);
}

TEST_F(BuildTimeFlagLoaderTest, CommandLineFlagsFollowTheBuildsAndAreLoggedInOneLine) {
  const BuildTimeConfig words({"-store", "Steam", "-buildNumber", "7"});
  loader->buildTimeConfigTemplate = &words;
  // Command line values win over the build's, so store ends as "web". The quoted title arrives as
  // two words and is joined without its quotes.
  BuildTimeConfig::setRunTimeArgs(
      std::vector<std::string>{"-store", "web", "-CloudTimeNTPServer1", "127.0.0.1", "-title", "\"Big", "Night\""});
  ASSERT_TRUE(copy());
  // The arguments are static and would otherwise be seen by later tests.
  BuildTimeConfig::setRunTimeArgs(std::nullopt);
  EXPECT_EQ(value("store"), "web");
  EXPECT_EQ(value("buildNumber"), "7");
  EXPECT_EQ(value("CloudTimeNTPServer1"), "127.0.0.1");
  EXPECT_EQ(value("title"), "Big Night");
  EXPECT_EQ(game.log().count("[BuildTimeFlagLoader] Configuration flags: "), 1u);
  EXPECT_TRUE(game.log().contains("[BuildTimeFlagLoader] Configuration flags: store = Steam, buildNumber = 7; from the "
                                  "command line: store = web, CloudTimeNTPServer1 = 127.0.0.1, title = Big Night"));
  EXPECT_FALSE(game.log().contains("Setting No Logging."));
}

TEST_F(BuildTimeFlagLoaderTest, AnyOtherLoggingValueSilencesTheLog) {
  const BuildTimeConfig words({"-VerboseLogging", "yes please"});
  loader->buildTimeConfigTemplate = &words;
  // Logging starts fully on, so the silence checked below can only come from the flag.
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  ASSERT_TRUE(copy());
  EXPECT_TRUE(game.log().contains("[BuildTimeFlagLoader] Setting No Logging."));
  KDebug::Log("after the copy");
  // The loader's own note is written before logging stops, and later messages are dropped.
  EXPECT_FALSE(game.log().contains("after the copy"));
  EXPECT_EQ(value("VerboseLogging"), "yes please");
}

TEST_F(BuildTimeFlagLoaderTest, WithoutAWordListNothingIsCopiedOrCounted) {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  ASSERT_TRUE(copy());
  EXPECT_TRUE(game.log().contains("[BuildTimeFlagLoader] No Build Time Config Template"));
  EXPECT_EQ(flagsAdded, 0);
  EXPECT_EQ(bootCounter(), 0);
  // The process is still marked as booted and the completion still runs, so a build without flags
  // does not hold up the boot.
  EXPECT_TRUE(EnvironmentController::instance().boolForKey(BuildTimeFlagLoader::kDidBootKey, false));
}

}  // namespace
}  // namespace carom
