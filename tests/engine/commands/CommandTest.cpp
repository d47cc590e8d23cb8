/*
 * Pins down how a line of text becomes a command and how its fields are read back. A line is split
 * at tabs, optionally lower-cased and stripped of comments, and the command may also keep the
 * fields as written so that the two forms can be swapped. The tests move from splitting to
 * getters, swapping, slicing and errors, and end with the expansion of references to environment
 * values.
 */
#include "engine/commands/Command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

using Fields = std::vector<std::string>;

struct LexCase {
  const char* line;
  bool lowerCase;
  bool removeComments;
  Fields expected;
};

TEST(Command, LexesTabSeparatedFields) {
  // Runs of tabs count as one separator, so no empty fields appear. A comment must open a field,
  // which is why the slashes inside the web address survive, and it swallows the rest of the line.
  // Spaces and a trailing carriage return stay in the field.
  const LexCase cases[] = {
      {"setEnv\ta\t//note", true, true, {"setenv", "a"}},
      {"setEnv\ta\t//note", true, false, {"setenv", "a", "//note"}},
      {"a\t\t\tb", false, true, {"a", "b"}},
      {"\t\tlead\ttrail\t\t", false, false, {"lead", "trail"}},
      {"url\thttp://Example.com/x", false, true, {"url", "http://Example.com/x"}},
      {"cmd\t/\tx", false, true, {"cmd", "/", "x"}},
      {"cmd\t// gone\tafter", false, true, {"cmd"}},
      {"//whole\tline", false, true, {}},
      {"cmd\t a b \tlast\r", false, true, {"cmd", " a b ", "last\r"}},
      {"MiXeD\tCASE", true, false, {"mixed", "case"}},
      {"", true, true, {}},
  };
  for (const LexCase& c : cases) {
    EXPECT_EQ(Command::lexLineTSV(c.line, c.lowerCase, c.removeComments), c.expected) << c.line;
  }
}

TEST(Command, ReusedFieldListShrinksToTheNewLine) {
  Fields fields;
  Command::lexLineTSV("a\tb\tc\td", false, false, fields);
  // The list still holds four fields from the line before; any left over would read as arguments
  // of the new line.
  Command::lexLineTSV("x", false, false, fields);
  EXPECT_EQ(fields, Fields{"x"});
}

TEST(Command, PositionalGettersGiveNeutralValuesPastTheEnd) {
  const Command line(std::string_view("roll\tabc\t2.5\tyes\t-flag"), true, true, false);
  EXPECT_EQ(line.argCount(), 5);
  // The five fields have indexes 0 to 4. An index outside them gives the missing marker, while abc
  // exists but is no number and gives 0, so a caller can tell absent from malformed.
  EXPECT_EQ(line.intForArg(5), Command::kMissingInt);
  EXPECT_EQ(line.intForArg(1), 0);
  EXPECT_EQ(line.intForArg(-1), Command::kMissingInt);
  EXPECT_FLOAT_EQ(line.floatForArg(2), 2.5f);
  EXPECT_FLOAT_EQ(line.floatForArg(9), 0.0f);
  EXPECT_TRUE(line.boolForArg(3));
  EXPECT_FALSE(line.boolForArg(9));
  EXPECT_EQ(line[1], "abc");
  EXPECT_FALSE(line[5].has_value());
  // The result is the field after the one named. The flag at the end of the line has nothing after
  // it, so it gives no value, just like a name that is not there.
  EXPECT_EQ(line.argForFlag("abc"), "2.5");
  EXPECT_FALSE(line.argForFlag("-flag").has_value());
  EXPECT_FALSE(line.argForFlag("missing").has_value());
  EXPECT_EQ(Command::indexForArg("yes", line.argList), 3);
  EXPECT_EQ(Command::indexForArg("no", line.argList), -1);
}

TEST(Command, EmptyAndAbsentLinesAreNop) {
  const Command absent(std::nullopt, true, true, true);
  const Command empty(std::string_view(""), true, true, true);
  // A line without fields still answers with a usable name, so callers need no check before they
  // read it.
  EXPECT_EQ(absent.commandName(), "NOP");
  EXPECT_EQ(empty.commandName(), "NOP");
  EXPECT_EQ(empty.argCount(), 0);
  EXPECT_EQ(empty.toString(), "[]");
}

TEST(Command, RecapitalizeSwapsToTheFieldsAsWritten) {
  Command line(std::string_view("setExternalURL\tKey\tHTTPS://A.b"), true, true, false);
  line.recapitalize();
  EXPECT_TRUE(line.isOriginal);
  EXPECT_EQ(line.argList, (Fields{"setExternalURL", "Key", "HTTPS://A.b"}));
  // Asking twice must not swap back: the call does nothing once the fields are in their written
  // form.
  line.recapitalize();
  EXPECT_EQ(line.argList[1], "Key");
  line.reToLower();
  EXPECT_FALSE(line.isOriginal);
  EXPECT_EQ(line.argList[1], "key");

  // Without an as-written copy there is nothing to swap in; the fields stay readable.
  Command fast(std::string_view("Cmd\tValue"), false, false, false);
  fast.recapitalize();
  EXPECT_EQ(fast.argList, (Fields{"Cmd", "Value"}));
}

TEST(Command, SlicesJoinsAndSubCommands) {
  const Command line(std::string_view("setChinaOverride\t setEnv \tKey\tV"), true, true, false);
  // The blanks around setEnv are gone here, so the nested name can be matched as it stands.
  EXPECT_EQ(line.slicedArgList(1), (Fields{"setenv", "key", "v"}));
  EXPECT_EQ(line.joinedArgs(2), "key\tv");
  const Command inner = line.subCommand(1);
  EXPECT_EQ(inner.commandName(), "setenv");
  EXPECT_EQ(inner.argCount(), 3);

  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Log::Capture capture;
  // The four fields end at index 3, so starting at 4 gives an empty command and a log entry
  // instead of a failure.
  EXPECT_EQ(line.subCommand(4).argCount(), 0);
  EXPECT_TRUE(capture.contains("[Command] Invalid subCommand at startIndex '4'"));
  KDebug::SetLogLevel(KDebug::LogLevel::None);
}

TEST(Command, SetErrorNamesTheCommandAndTextFormQuotesFields) {
  Command line(std::string_view("roll\t2d6"), true, true, false);
  line.setError("Syntax error");
  EXPECT_FALSE(line.success);
  EXPECT_EQ(line.error, "Syntax error :: roll");
  EXPECT_EQ(line.toString(), R"(["roll","2d6"])");
  line.setCommand("echo", true, true, false);
  // Setting a new line on a used command also wipes the error left by the previous one.
  EXPECT_TRUE(line.success);
  EXPECT_EQ(line.error, "");
}

TEST(Command, LexTokenExpandsReferences) {
  // The value comes first and the key second.
  EnvironmentController::instance().addEnvironmentValueForKey("Blue", "command test colour");
  // This value refers to its own key, so expansion without a limit would never end; the expected
  // result is the reference itself.
  EnvironmentController::instance().addEnvironmentValueForKey("${command test loop}", "command test loop");
  // The outer blanks are trimmed after expansion, which also removes a line break at the end:
  // "{br}${br}" gives just "{br}". An unknown key leaves a readable message in the text, and an
  // empty reference stays as it is.
  const std::pair<const char*, const char*> cases[] = {
      {"a${br}b", "a\nb"},
      {"plain text", "plain text"},
      {"${command test missing}", "cannot find value for command test missing"},
      {"  sky ${command test colour} ", "sky Blue"},
      {"${command test loop}!", "${command test loop}!"},
      {"{br}${br}", "{br}"},
      {"${}x", "${}x"},
  };
  for (const auto& [token, expected] : cases) EXPECT_EQ(Command::lexToken(token), expected) << token;
}

}  // namespace
}  // namespace carom
