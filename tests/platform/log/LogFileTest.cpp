/*
 * Starts the log file twice and stops it once in a scratch folder, then checks what each of the
 * two files holds.
 */
#include "platform/log/LogFile.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

TEST(LogFile, EachRunStartsAFreshLogAndKeepsThePreviousOne) {
  // Neither folder level exists yet, so start() has to create both; the cleanup removes the upper
  // one.
  const fs::path folder = fs::temp_directory_path() / ("carom-log-" + Files::scratchName()) / "data";
  ASSERT_TRUE(LogFile::start(folder));
  Log::warning("first run");
  // There is no stop() in between: the second start itself has to put the first file aside.
  ASSERT_TRUE(LogFile::start(folder));
  Log::error("second run");
  LogFile::stop();
  Log::info("after stop");

  // Each line opens with its local date and time: "2026-05-04 21:07:09.042 ".
  const std::string stamp = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )";
  const std::string previous = Files::readText(folder / LogFile::kPreviousFileName).value_or("");
  const std::string current = Files::readText(folder / LogFile::kFileName).value_or("");
  EXPECT_TRUE(std::regex_match(previous, std::regex(stamp + "warning: first run\n"))) << previous;
  // The whole text must match, so a line written after stop() would fail it.
  EXPECT_TRUE(std::regex_match(current, std::regex(stamp + "error: second run\n"))) << current;
  fs::remove_all(folder.parent_path());
}

TEST(LogFile, AFolderThatCannotBeMadeIsReported) {
  Log::Capture log;
  // Linux lets nobody create folders in /proc, not even root.
  EXPECT_FALSE(LogFile::start("/proc/carom-cannot-exist"));
  EXPECT_TRUE(log.contains("[Files] createFolder /proc/carom-cannot-exist"));
}

}  // namespace
}  // namespace carom
