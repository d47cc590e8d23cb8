#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "services/backend/server/BackendRequests.h"

namespace httplib {
class Server;
}

namespace carom {

struct BackendServiceOptions {
  // Plain HTTP is served on loopback addresses only; any other address needs a certificate.
  std::string host = "127.0.0.1";
  // 0 takes a free port; port() tells which.
  int port = 8421;
  std::filesystem::path certificateFile;
  std::filesystem::path keyFile;
  std::size_t maxBodyBytes = 1024 * 1024;
  // How long an idle connection is held open for its next request; a stop waits for idle
  // connections to run out, so this is kept short. 0 closes each connection after one answer.
  int keepAliveSeconds = 2;
};

// The backend's HTTP face: JSON requests to a handful of paths, each body size-capped and read
// as one object, each player request named by its bearer session token. Answers go out as JSON;
// the request log names method, path, status and duration, never a body or a token.
class BackendService {
 public:
  using LogLine = std::function<void(const std::string& line)>;

  BackendService(BackendStore& store, BackendServiceOptions options, LogLine log);
  ~BackendService();
  BackendService(const BackendService&) = delete;
  BackendService& operator=(const BackendService&) = delete;

  // Binds the address; false (with a log line) when it cannot, or when it would serve plain HTTP
  // beyond loopback.
  bool bind();
  int port() const { return port_; }
  // Serves until stop(); call after bind().
  void run();
  // Whether run() has begun serving (stop() before that would not reach it).
  bool isRunning() const;
  void stop();

 private:
  void route();

  BackendServiceOptions options_;
  LogLine log_;
  BackendRequests requests_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
};

}  // namespace carom
