#include "tests/support/backend/LoopbackBackend.h"

#include <chrono>

#include "services/backend/server/PostgresConnection.h"
#include "services/backend/server/SqliteConnection.h"

namespace carom {

LoopbackBackend::LoopbackBackend(std::string postgresConnection) : postgresConnection_(std::move(postgresConnection)) {
  start();
}

LoopbackBackend::~LoopbackBackend() { stop(); }

std::string LoopbackBackend::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LoopbackBackend::openStore() {
  if (postgresConnection_.empty()) {
    store_ = std::make_unique<SqlBackendStore>(std::make_unique<SqliteConnection>(scratch_.path() / "backend.sqlite3"));
  } else {
    store_ = std::make_unique<SqlBackendStore>(std::make_unique<PostgresConnection>(postgresConnection_));
  }
}

bool LoopbackBackend::start() {
  if (service_) return true;
  // A restarted service opens its store afresh, as a new process would.
  openStore();
  BackendServiceOptions options;
  options.port = port_;
  // Tests stop and start the service often: no idle connection holds a stop up.
  options.keepAliveSeconds = 0;
  service_ = std::make_unique<BackendService>(*store_, options, [](const std::string&) {});
  if (!service_->bind()) {
    service_.reset();
    return false;
  }
  port_ = service_->port();
  thread_ = std::thread([service = service_.get()] { service->run(); });
  // Bounded: a service that never comes up is stopped by the destructor all the same.
  for (int i = 0; i < 5000 && !service_->isRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return service_->isRunning();
}

void LoopbackBackend::stop() {
  if (!service_) return;
  service_->stop();
  if (thread_.joinable()) thread_.join();
  service_.reset();
  store_.reset();
}

}  // namespace carom
