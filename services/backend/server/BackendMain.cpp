// carom-backend: the game's backend service. Keeps its SQLite store in the data folder, or uses the
// PostgreSQL server named by the connection string in CAROM_BACKEND_DATABASE (kept out of the
// command line, where every local user could read it).
//
//   carom-backend --data-dir DIR [--host 127.0.0.1] [--port 8421] [--cert FILE --key FILE]
//                 [--max-body-bytes N]
//   carom-backend issue-code DIR CODE GRANTS
//       issues a support code in the store (also while the service runs); GRANTS is the JSON array
//       of grant entries its redeem answers with, e.g. '[{"currency": 50}]'.

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "services/backend/server/BackendOptions.h"
#include "services/backend/server/BackendService.h"
#include "services/backend/server/PostgresConnection.h"
#include "services/backend/server/SqlBackendStore.h"
#include "services/backend/server/SqliteConnection.h"

using namespace carom;

namespace {

void logLine(const std::string& line) {
  static std::mutex mutex;
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::lock_guard lock(mutex);
  std::fprintf(stderr, "%s [carom-backend] %s\n", stamp, line.c_str());
  std::fflush(stderr);
}

std::unique_ptr<SqlConnection> openStore(const BackendOptions& options) {
  if (const char* database = std::getenv(BackendOptions::kDatabaseVariable); database && *database) {
    logLine("store: PostgreSQL");
    return std::make_unique<PostgresConnection>(database);
  }
  std::filesystem::create_directories(options.dataFolder);
  ::chmod(options.dataFolder.c_str(), 0700);
  const std::filesystem::path file = options.dataFolder / BackendOptions::kStoreFileName;
  logLine("store: " + file.string());
  return std::make_unique<SqliteConnection>(file);
}

int issueCode(const std::filesystem::path& folder, const std::string& code, const std::string& grants) {
  BackendOptions options;
  options.dataFolder = folder;
  try {
    SqlBackendStore store(openStore(options));
    BackendRequests requests(store, [] { return std::int64_t{0}; });
    if (!requests.issueSupportCode(code, nlohmann::json::parse(grants, nullptr, false))) {
      logLine("refused: a code is 1 to 64 letters, digits and dashes, its grants a JSON array of objects");
      return 2;
    }
  } catch (const std::exception& error) {
    logLine(std::string("cannot open the store: ") + error.what());
    return 1;
  }
  logLine("issued support code " + code);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "issue-code") return issueCode(argv[2], argv[3], argv[4]);
  const std::optional<BackendOptions> options = BackendOptions::parse(argc, argv, logLine);
  if (!options) {
    std::fprintf(stderr, "%s", BackendOptions::kUsage);
    return 2;
  }
  // SIGINT and SIGTERM end the service from a thread of its own, outside any signal handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::unique_ptr<SqlBackendStore> store;
  try {
    store = std::make_unique<SqlBackendStore>(openStore(*options));
  } catch (const std::exception& error) {
    logLine(std::string("cannot open the store: ") + error.what());
    return 1;
  }
  BackendService service(*store, options->service, logLine);
  if (!service.bind()) return 1;
  std::thread stopper([&service, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    logLine("stopping");
    service.stop();
  });
  service.run();
  // The service can also end on its own (a failed listen): wake the stopper so it can be joined.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  logLine("stopped");
  return 0;
}
