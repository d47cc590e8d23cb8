#pragma once

#include <memory>
#include <string>
#include <thread>

#include "services/backend/server/BackendService.h"
#include "services/backend/server/SqlBackendStore.h"
#include "tests/support/ScratchFolder.h"

namespace carom {

// The game's backend service running in this process on a free loopback port, over SQLite in a
// scratch folder, or over PostgreSQL when given a connection string. stop() and start() again keep
// the store and the port, as a restarted service would; the destructor stops it.
class LoopbackBackend {
 public:
  // An empty connection string means SQLite.
  explicit LoopbackBackend(std::string postgresConnection = {});
  ~LoopbackBackend();
  LoopbackBackend(const LoopbackBackend&) = delete;
  LoopbackBackend& operator=(const LoopbackBackend&) = delete;

  bool start();
  void stop();
  bool running() const { return service_ != nullptr; }
  int port() const { return port_; }
  // "http://127.0.0.1:<port>".
  std::string url() const;
  BackendStore& store() { return *store_; }
  // The SQLite store's folder.
  const std::filesystem::path& folder() const { return scratch_.path(); }

 private:
  void openStore();

  ScratchFolder scratch_;
  std::string postgresConnection_;
  std::unique_ptr<SqlBackendStore> store_;
  std::unique_ptr<BackendService> service_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace carom
