/*
 * Checks the logging front end by capturing what reaches the platform log and comparing severity,
 * text and order. The fixture swaps the clock for a variable that tests move by hand, so
 * timestamps come out exact. Level, format and clock are process-wide, so tests set the level they
 * need and TearDown puts the defaults back. One test needs untouched state and therefore runs in a
 * child process; another logs from four threads at once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/logging/KDebug.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

using namespace std::chrono_literals;

// Lives at namespace scope so that the captureless lambda in SetUp can read it. It keeps its value
// between tests, so a test that depends on time sets it first.
std::chrono::steady_clock::time_point fakeNow{};

// Restores the process-wide logging state after each test.
class KDebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda reads the variable at call time, so later changes to fakeNow move the clock
    // without installing it again.
    KDebug::now = [] { return fakeNow; };
  }
  void TearDown() override {
    KDebug::SetLogFormat(KDebug::LogFormat::Standard);
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    KDebug::now = [] { return std::chrono::steady_clock::now(); };
  }

  // Keeps the order of logging within one severity, which lets tests compare whole lists.
  static std::vector<std::string> messages(const Log::Capture& log, LogSeverity severity) {
    std::vector<std::string> out;
    for (const auto& entry : log.entries()) {
      if (entry.severity == severity) out.push_back(entry.message);
    }
    return out;
  }
};

// A message type that counts how often it is turned into text.
struct CountedMessage {
  // The caller owns the counter and must keep it alive while the message is in use. Being a
  // pointer, it can be raised through the const reference the formatter receives.
  mutable int* formatted;
};

}  // namespace
}  // namespace carom

// A specialization of an fmt template cannot be declared inside carom, so both namespaces close
// before it and open again after it.
template <>
struct fmt::formatter<carom::CountedMessage> : fmt::formatter<std::string_view> {
  auto format(const carom::CountedMessage& message, fmt::format_context& ctx) const {
    ++*message.formatted;
    return fmt::formatter<std::string_view>::format("counted", ctx);
  }
};

namespace carom {
namespace {

TEST_F(KDebugTest, IsSilentBeforeAnyLevelIsSet) {
  // A fresh process, so no earlier test has set a level.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Only the exit status comes back from the child: 0 if nothing was captured, 1 otherwise. The
  // empty pattern puts no demand on its stderr output.
  EXPECT_EXIT(
      {
        Log::setEchoToStderr(false);
        Log::Capture log;
        KDebug::LogError("[Test] error");
        KDebug::Log("[Test] plain");
        KDebug::LogRed("[Test] red");
        std::exit(log.entries().empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(KDebugTest, EachLevelEnablesExactlyItsChannels) {
  struct Case {
    int level;
    std::vector<std::string> info;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
  };
  const std::vector<std::string> bothColours{"<color=#ff4747>red</color>", "<color=#FF8000>rgba</color>"};
  // Going up from 0, the levels drop the info and colour channels, then warnings, then errors.
  // Values outside 0 to 3, here 7 and -1, must silence everything instead of acting like the
  // nearest level.
  const Case cases[] = {
      {0, {"plain", bothColours[0], bothColours[1]}, {"warning"}, {"error"}},
      {1, {}, {"warning"}, {"error"}},
      {2, {}, {}, {"error"}},
      {3, {}, {}, {}},
      {7, {}, {}, {}},
      {-1, {}, {}, {}},
  };
  for (const auto& c : cases) {
    KDebug::SetLogLevel(c.level);
    Log::Capture log;
    KDebug::Log("plain");
    KDebug::LogRed("red");
    // The components become hex bytes: 0.5 * 255 is 127.5, which appears as 80, giving FF8000.
    // Alpha leaves no trace in the tag.
    KDebug::LogColor(1.0f, 0.5f, 0.0f, 1.0f, "rgba");
    KDebug::LogWarning("warning");
    KDebug::LogError("error");
    EXPECT_EQ(messages(log, LogSeverity::Info), c.info) << "level " << c.level;
    EXPECT_EQ(messages(log, LogSeverity::Warning), c.warnings) << "level " << c.level;
    EXPECT_EQ(messages(log, LogSeverity::Error), c.errors) << "level " << c.level;
  }
}

TEST_F(KDebugTest, ColourLogsCarryTheirColourTag) {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Log::Capture log;
  KDebug::LogDarkRed("a");
  KDebug::LogLtBlue("b");
  KDebug::LogFern("c");
  KDebug::LogCarnation("d");
  EXPECT_EQ(messages(log, LogSeverity::Info),
            (std::vector<std::string>{"<color=#8b0000>a</color>", "<color=#66feff>b</color>",
                                      "<color=#408000>c</color>", "<color=#ff6fcf>d</color>"}));
}

TEST_F(KDebugTest, TimestampOpensWithSecondsSinceTheLevelChange) {
  fakeNow = std::chrono::steady_clock::time_point{} + 100s;
  // Setting the level marks time zero, so the clock must be placed at 100 s before this call.
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  KDebug::SetLogFormat(KDebug::LogFormat::Timestamped);
  Log::Capture log;

  fakeNow += 2500ms;
  KDebug::Log("[Boot] ready");
  KDebug::LogBlue("tinted");
  // 2.5 s + 1232.068 s = 1234.568 s, which shows the thousands separator and the three decimals.
  fakeNow += 1232s + 68ms;
  KDebug::LogWarning("late");
  fakeNow += 1234567s;
  KDebug::LogError(nullptr);

  EXPECT_EQ(messages(log, LogSeverity::Info),
            (std::vector<std::string>{"[2.500] [Boot] ready", "<color=#0099c1>[2.500] tinted</color>"}));
  EXPECT_EQ(messages(log, LogSeverity::Warning), (std::vector<std::string>{"[1,234.568] late"}));
  EXPECT_EQ(messages(log, LogSeverity::Error), (std::vector<std::string>{"[1,235,801.568] null"}));

  // Setting the same level again still restarts the count at zero.
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  EXPECT_EQ(KDebug::timeStr(), "[0.000]");
  // 5 names no format, and the setter answers with Standard instead of keeping Timestamped.
  KDebug::SetLogFormat(5);
  EXPECT_EQ(KDebug::logFormat(), KDebug::LogFormat::Standard);
}

TEST_F(KDebugTest, MissingMessagesPrintNullAndOtherValuesPrintTheirText) {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Log::Capture log;
  KDebug::Log(nullptr);
  KDebug::Log(static_cast<const char*>(nullptr));
  KDebug::Log(42);
  KDebug::Log(0.5);
  EXPECT_EQ(messages(log, LogSeverity::Info), (std::vector<std::string>{"null", "null", "42", "0.5"}));
}

TEST_F(KDebugTest, SilentChannelsDoNoFormatting) {
  int formatted = 0;
  const CountedMessage message{&formatted};
  KDebug::SetLogLevel(KDebug::LogLevel::ErrorOnly);
  Log::Capture log;
  KDebug::Log(message);
  KDebug::LogWarning(message);
  KDebug::LogYellow(message);
  EXPECT_EQ(formatted, 0);
  KDebug::LogError(message);
  EXPECT_EQ(formatted, 1);
  EXPECT_TRUE(log.contains("counted"));
}

// Each thread repeats its own letter 200 times, so a message stitched together from two threads
// cannot match the expected text.
TEST_F(KDebugTest, ColourMessagesFromSeveralThreadsStayWhole) {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Log::setEchoToStderr(false);
  Log::Capture log;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      const std::string text = "thread " + std::to_string(t) + " " + std::string(200, static_cast<char>('a' + t));
      for (int i = 0; i < 200; ++i) KDebug::LogGreen(text);
    });
  }
  // All writers must finish before echo returns and the entries are read; only then is the count
  // of 4 * 200 = 800 final.
  for (auto& thread : threads) thread.join();
  Log::setEchoToStderr(true);
  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), 800u);
  for (const auto& entry : entries) {
    // The character after the opening tag and "thread " is the thread number, a single digit
    // because t stays below 4. The range checks come before it is used to rebuild the text.
    const int t = entry.message[std::string("<color=#46eb5d>thread ").size()] - '0';
    ASSERT_GE(t, 0);
    ASSERT_LT(t, 4);
    const std::string text = "thread " + std::to_string(t) + " " + std::string(200, static_cast<char>('a' + t));
    EXPECT_EQ(entry.message, "<color=#46eb5d>" + text + "</color>");
  }
}

}  // namespace
}  // namespace carom
