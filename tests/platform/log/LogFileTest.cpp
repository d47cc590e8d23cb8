#include "platform/log/LogFile.h"

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

TEST(LogFile, EachRunStartsAFreshLogAndKeepsThePreviousOne) {
  const fs::path folder = fs::temp_directory_path() / ("carom-log-" + Files::scratchName()) / "data";
  ASSERT_TRUE(LogFile::start(folder));
  Log::warning("first run");
  ASSERT_TRUE(LogFile::start(folder));
  Log::error("second run");
  LogFile::stop();
  Log::info("after stop");

  EXPECT_EQ(Files::readText(folder / LogFile::kPreviousFileName), "warning: first run\n");
  EXPECT_EQ(Files::readText(folder / LogFile::kFileName), "error: second run\n");
  fs::remove_all(folder.parent_path());
}

TEST(LogFile, AFolderThatCannotBeMadeIsReported) {
  Log::Capture log;
  EXPECT_FALSE(LogFile::start("/proc/carom-cannot-exist"));
  EXPECT_TRUE(log.contains("[Files] createFolder /proc/carom-cannot-exist"));
}

}  // namespace
}  // namespace carom
