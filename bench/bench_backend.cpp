#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "services/backend/server/BackendService.h"
#include "services/backend/server/BackendSql.h"
#include "services/backend/server/SqlBackendStore.h"
#include "services/backend/server/SqliteConnection.h"

namespace carom {
namespace {

using nlohmann::json;

// The backend over SQLite in a scratch folder, serving on a free loopback port from its own thread.
class BenchBackend {
 public:
  // `prefill` runs on a raw connection to the store file before the service opens it.
  explicit BenchBackend(const std::function<void(SqlConnection&)>& prefill = nullptr) {
    std::string pattern = (std::filesystem::temp_directory_path() / "carom-bench-backend-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : "";
    const std::filesystem::path file = folder_ / "backend.sqlite3";
    if (prefill) {
      SqlBackendStore schema(std::make_unique<SqliteConnection>(file));
      SqliteConnection raw(file);
      prefill(raw);
    }
    store_ = std::make_unique<SqlBackendStore>(std::make_unique<SqliteConnection>(file));
    BackendServiceOptions options;
    options.port = 0;
    service_ = std::make_unique<BackendService>(*store_, options, [](const std::string&) {});
    service_->bind();
    thread_ = std::thread([this] { service_->run(); });
    while (!service_->isRunning()) std::this_thread::yield();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", service_->port());
    client_->set_keep_alive(true);
    client_->set_tcp_nodelay(true);
  }
  ~BenchBackend() {
    client_.reset();
    service_->stop();
    thread_.join();
    service_.reset();
    store_.reset();
    std::filesystem::remove_all(folder_);
  }

  json post(const std::string& path, const json& body, const std::string& token = {}) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const auto result = client_->Post(path, headers, body.dump(), "application/json");
    return result && result->status == 200 ? json::parse(result->body, nullptr, false) : json();
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<SqlBackendStore> store_;
  std::unique_ptr<BackendService> service_;
  std::thread thread_;
  std::unique_ptr<httplib::Client> client_;
};

std::string deviceId(int n) { return "bench-device-" + std::to_string(1000000 + n); }

// Device logins over loopback, each a session written to the store (the reported rate is per second).
void BM_BackendDeviceLogins(benchmark::State& state) {
  BenchBackend backend;
  int n = 0;
  for (auto _ : state) {
    if (!backend.post("/auth/device", {{"deviceId", deviceId(n++ % 500)}}).is_object()) state.SkipWithError("refused");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BackendDeviceLogins)->MinTime(0.5)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Cloud-save uploads of a 64 KB state, each one durable transaction.
void BM_BackendCloudSaveWrites(benchmark::State& state) {
  BenchBackend backend;
  const std::string token = backend.post("/auth/device", {{"deviceId", deviceId(0)}}).value("authToken", "");
  const json upload = {{"eventKey", "UpdateCloudSave"},
                       {"DATA", {{"gameid", "bench"}, {"gamestate", std::string(64 * 1024, 's')}}}};
  for (auto _ : state) {
    if (!backend.post("/event", upload, token).is_object()) state.SkipWithError("refused");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BackendCloudSaveWrites)->MinTime(0.5)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Goal: a level board of 100,000 players read as the screens read it (top ten, then the player's
// own row from the middle of the board) well under 5 ms.
void BM_BackendLeaderboardRead100k(benchmark::State& state) {
  constexpr int kPlayers = 100000;
  BenchBackend backend([](SqlConnection& raw) {
    raw.transaction([&] {
      for (int i = 0; i < kPlayers; ++i) {
        const std::string id = "player" + std::to_string(i);
        raw.run(BackendSql::kAddPlayer, {id, "Player " + std::to_string(i)});
        raw.run(BackendSql::kPostScore,
                {std::string("HSL.LEVEL.7.MAP.main"), id, std::int64_t{(i * 7919) % 250000}, std::int64_t{i}});
      }
    });
  });
  const std::string token = backend.post("/auth/device", {{"deviceId", deviceId(0)}}).value("authToken", "");
  backend.post("/event",
               {{"eventKey", "HSE"}, {"MAP", "main"}, {"LEVEL", 7}, {"SCORE", 125000}, {"CHECK1", 0}, {"CHECK2", 0}},
               token);
  const json top = {{"leaderboardShortCode", "HSL.LEVEL.7.MAP.main"},
                    {"social", false},
                    {"dontErrorOnNotSocial", true},
                    {"entryCount", 10}};
  const json own = {{"leaderboards", {"HSL.LEVEL.7.MAP.main"}}};
  for (auto _ : state) {
    const json rows = backend.post("/leaderboard/data", top, token);
    const json mine = backend.post("/leaderboard/entries", own, token);
    if (rows.value("data", json::array()).size() != 10 || !mine.contains("HSL.LEVEL.7.MAP.main")) {
      state.SkipWithError("the board did not answer");
    }
  }
}
BENCHMARK(BM_BackendLeaderboardRead100k)->MinTime(0.5)->UseRealTime()->Unit(benchmark::kMillisecond);

// A level board of 1,000,000 players in SQLite, filled once for every run of the benchmark below
// (the benchmark library calls it several times while it settles the iteration count).
class MillionPlayerBoard {
 public:
  static constexpr int kPlayers = 1000000;
  static constexpr const char* kBoard = "HSL.LEVEL.9.MAP.main";

  MillionPlayerBoard() {
    std::string pattern = (std::filesystem::temp_directory_path() / "carom-bench-board-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : "";
    const std::filesystem::path file = folder_ / "backend.sqlite3";
    {
      SqlBackendStore schema(std::make_unique<SqliteConnection>(file));
      SqliteConnection raw(file);
      raw.run("PRAGMA cache_size=-131072", {});
      // Filled in bulk by the database itself: a million single inserts would take most of a minute.
      const std::string numbers = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                  std::to_string(kPlayers - 1) + ") ";
      raw.transaction([&] {
        raw.run((numbers + "INSERT INTO players (user_id, display_name) SELECT 'player' || i, 'player' || i FROM n")
                    .c_str(),
                {});
        raw.run((numbers + "INSERT INTO scores (board, user_id, score, posted) SELECT $1, 'player' || i, "
                           "(i * 7919) % 2500000, i FROM n ORDER BY 3 DESC")
                    .c_str(),
                {std::string(kBoard)});
      });
    }
    store_ = std::make_unique<SqlBackendStore>(std::make_unique<SqliteConnection>(file));
  }
  ~MillionPlayerBoard() {
    store_.reset();
    std::filesystem::remove_all(folder_);
  }
  SqlBackendStore& store() { return *store_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<SqlBackendStore> store_;
};

// Goal: at 1,000,000 players, the top ten plus the player's own row from the middle of the board
// in at most 5 ms, the store read directly as the service's handlers read it.
void BM_BackendLeaderboardRead1M(benchmark::State& state) {
  static MillionPlayerBoard board;
  const std::string middle = "player" + std::to_string(MillionPlayerBoard::kPlayers / 2 + 17);
  for (auto _ : state) {
    const auto top = board.store().topRows(MillionPlayerBoard::kBoard, 10);
    const auto own = board.store().rowFor(MillionPlayerBoard::kBoard, middle);
    if (top.size() != 10 || !own) state.SkipWithError("the board did not answer");
    benchmark::DoNotOptimize(own);
  }
}
BENCHMARK(BM_BackendLeaderboardRead1M)->MinTime(0.5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace carom
