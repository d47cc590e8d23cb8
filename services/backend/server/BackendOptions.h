#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "services/backend/server/BackendService.h"

namespace carom {

// The backend's command line.
struct BackendOptions {
  static constexpr const char* kDatabaseVariable = "CAROM_BACKEND_DATABASE";
  static constexpr const char* kStoreFileName = "backend.sqlite3";
  static constexpr const char* kUsage =
      "usage: carom-backend --data-dir DIR [--host 127.0.0.1] [--port 8421] [--cert FILE --key FILE]\n"
      "                     [--max-body-bytes N]\n"
      "The store is DIR/backend.sqlite3, or the PostgreSQL server whose connection string is in\n"
      "the environment variable CAROM_BACKEND_DATABASE.\n"
      "       carom-backend issue-code DIR CODE GRANTS\n"
      "issues a support code in that store; GRANTS is the JSON array its redeem answers with.\n";

  std::filesystem::path dataFolder;
  BackendServiceOptions service;

  // None (with a log line) for an unknown word, a missing value or no data folder.
  static std::optional<BackendOptions> parse(int argc, char** argv, const std::function<void(const std::string&)>& log);
};

}  // namespace carom
