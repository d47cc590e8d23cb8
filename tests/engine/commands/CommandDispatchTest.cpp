/*
 * Drives the command dispatcher from single lines, lists of lines, raw text and named
 * configuration blocks. Most tests register handlers on the fixture's own dispatcher, run some
 * input, and compare what the handlers recorded with what was logged. Block runs go through the
 * static dispatcher instead and find their configuration through a replaceable locator, so those
 * tests set the locator first.
 */
#include "engine/commands/CommandDispatch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/commands/ConfigurationContainer.h"
#include "engine/logging/KDebug.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

class CommandDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  void TearDown() override {
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    // The locator is static and outlives the test, while the tests give it lambdas that capture
    // their locals by reference. Emptying it here keeps a later test from calling into dead
    // locals.
    CommandDispatch::setConfigurationLocator({});
  }

  // Registers a handler that records each line's fields as written.
  void record(std::string_view name) {
    dispatch.registerFunction(name, [this](Command& line) {
      line.recapitalize();
      seen.push_back(Command::joinArgs(line.argList));
      // Puts the lower-cased fields back, so the handler leaves the command in the form it was
      // given.
      line.reToLower();
    });
  }

  CommandDispatch dispatch;
  std::vector<std::string> seen;
  Log::Capture capture;
};

TEST_F(CommandDispatchTest, NamesAndLinesMatchIgnoringCase) {
  record("defineLevel");
  dispatch.runCommand("DEFINELEVEL\t5");
  // The name matched in lower case, yet the record shows capitals, because the line also keeps its
  // fields as written.
  EXPECT_EQ(seen, std::vector<std::string>{"DEFINELEVEL\t5"});
  EXPECT_TRUE(dispatch.isRegistered("definelevel"));
}

TEST_F(CommandDispatchTest, LaterRegistrationReplacesTheEarlier) {
  int first = 0, second = 0;
  dispatch.registerFunction("setEnv", [&](Command&) { ++first; });
  dispatch.registerFunction("SETENV", [&](Command&) { ++second; });
  dispatch.runCommand("setEnv\ta\tb");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(CommandDispatchTest, FailedLineIsLoggedAndTheBlockGoesOn) {
  dispatch.registerFunction("roll", [](Command& line) { line.setError("Syntax error"); });
  dispatch.registerFunction("boom", [](Command&) { throw std::runtime_error("bad value"); });
  record("after");
  dispatch.runCommands({"roll\t2d6", "boom", "after\tOK"});
  // A failure reads as message, two colons and command name, whether the handler set an error or
  // threw. Neither kind stops the lines after it.
  EXPECT_TRUE(capture.contains("Command Failed: Syntax error :: roll"));
  EXPECT_TRUE(capture.contains("Command Failed: bad value :: boom"));
  EXPECT_EQ(seen, std::vector<std::string>{"after\tOK"});
}

TEST_F(CommandDispatchTest, UnregisteredEmptyAndCommentLinesAreSilent) {
  record("known");
  dispatch.splitAndExecute("");
  dispatch.splitAndExecute("unknown\t1\n\n//comment\tx\nknown\tlast");
  EXPECT_EQ(seen, std::vector<std::string>{"known\tlast"});
  EXPECT_TRUE(capture.entries().empty());
}

TEST_F(CommandDispatchTest, AbsentCommandIsAnError) {
  EXPECT_FALSE(dispatch.executeCommand(nullptr));
  EXPECT_TRUE(capture.contains("[CommandDispatch] Found empty/null commandName for command: null"));
}

TEST_F(CommandDispatchTest, NestedRunsLeaveTheOuterLinesAlone) {
  record("inner");
  // The inner run starts while the outer list is only at its first line. Each run needs its own
  // list of lines, or outer 1 and outer 2 would be lost.
  dispatch.registerFunction("nest", [this](Command&) { dispatch.runCommand("inner\tfrom nest"); });
  record("outer");
  dispatch.runCommands({"nest", "outer\t1", "outer\t2"});
  EXPECT_EQ(seen, (std::vector<std::string>{"inner\tfrom nest", "outer\t1", "outer\t2"}));
}

TEST_F(CommandDispatchTest, HandlerMayClearTheRegistryWhileItRuns) {
  int runs = 0;
  dispatch.registerFunction("reset", [&](Command&) {
    dispatch.clearCommandRegistry();
    // Touches a capture after the registry has dropped this handler, so the dispatcher has to keep
    // the running function alive until it returns. The second reset line then finds nothing
    // registered, which leaves the count at 1.
    ++runs;
  });
  dispatch.runCommands({"reset", "reset"});
  EXPECT_EQ(runs, 1);
}

TEST_F(CommandDispatchTest, FastTextKeepsCaseSoCapitalsNeverMatch) {
  record("lower");
  dispatch.registerFunction("Upper", [this](Command&) { seen.push_back("upper ran"); });
  dispatch.splitAndExecuteFast("lower\tKeep\nUpper\nLOWER\tx");
  // Registration lower-cases Upper to upper, but the fast path looks names up as written. Upper
  // and LOWER therefore both miss, and only the line already in lower case runs.
  EXPECT_EQ(seen, std::vector<std::string>{"lower\tKeep"});
}

TEST_F(CommandDispatchTest, MalformedInputNeverCrashes) {
  int runs = 0;
  dispatch.registerFunction("num", [&](Command& line) {
    if (line.intForArg(1) == Command::kMissingInt) line.setError("missing");
    ++runs;
  });
  const std::string huge(4 * 1024 * 1024, 'x');
  // The explicit length is needed because the text holds a zero byte, where a conversion from a
  // plain C string would stop.
  const std::string binary("num\t\xff\xfe\x80\t\xc3\x28\n\x00\tnum", 13);
  dispatch.splitAndExecute("num\n" + huge + "\nnum\t" + huge + "\n" + binary);
  dispatch.runCommand("\t\t\t");
  // The three runs are the bare num, num with the huge field, and num with the invalid bytes. Only
  // the first lacks an argument; the other two have one that is merely not a number, so one error
  // is logged.
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(capture.count("Command Failed: missing :: num"), 1u);
}

TEST_F(CommandDispatchTest, RunBlockReportsEachMissingPiece) {
  struct Case {
    CommandDispatch::ConfigurationSource source;
    const char* error;
  };
  const ConfigurationContainer empty;
  // The cases go one step further each time: no controller, a controller without a configuration,
  // then a configuration without the block.
  const Case cases[] = {
      {{false, nullptr}, "[CommandDispatch] ConfigurationController.instance is null"},
      {{true, nullptr}, "[CommandDispatch] ConfigurationController.instance.config is null"},
      {{true, &empty}, "[CommandDispatch] Cannot find command: Bootstrap"},
  };
  for (const Case& c : cases) {
    CommandDispatch::setConfigurationLocator([&] { return c.source; });
    // Drops the previous case's error, so the size check below counts this case alone.
    capture.clear();
    CommandDispatch::runBlock("Bootstrap");
    ASSERT_EQ(capture.entries().size(), 1u) << c.error;
    EXPECT_EQ(capture.entries()[0].severity, LogSeverity::Error);
    EXPECT_TRUE(capture.contains(c.error));
  }
}

TEST_F(CommandDispatchTest, RunBlockFindsTheBlockIgnoringCase) {
  ConfigurationContainer config;
  // Two slashes start a comment only at the beginning of a field. The first line keeps "A // kept"
  // as one field and the second loses its third field, so both count two.
  config.resetConfig("::Bootstrap\ncounted\tA // kept\ncounted\tB\t// dropped\n");
  int runs = 0;
  std::vector<int> counts;
  CommandDispatch::dispatcher().registerFunction("counted", [&](Command& line) {
    counts.push_back(line.argCount());
    ++runs;
  });
  CommandDispatch::setConfigurationLocator([&] { return CommandDispatch::ConfigurationSource{true, &config}; });
  CommandDispatch::runBlock("BOOTSTRAP");
  // This dispatcher is shared by the whole process, and the handler captures locals of this test.
  CommandDispatch::dispatcher().clearCommandRegistry();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(counts, (std::vector<int>{2, 2}));
}

}  // namespace
}  // namespace carom
