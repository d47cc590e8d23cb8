#pragma once

#include <filesystem>

namespace carom {

// The engine log's file in the data folder. Each run starts "carom.log" afresh and keeps the
// previous run's log as "carom.previous.log", so a crash report can still be read after a restart.
class LogFile {
 public:
  static constexpr const char* kFileName = "carom.log";
  static constexpr const char* kPreviousFileName = "carom.previous.log";

  // Sends every later log entry to the log file in `folder` (created when missing); false, with a
  // log line on stderr, when the file cannot be written.
  static bool start(const std::filesystem::path& folder);
  static void stop();
};

}  // namespace carom
