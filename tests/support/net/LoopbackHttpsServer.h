#pragma once

#include <httplib.h>

#include <filesystem>
#include <string>
#include <thread>

namespace carom {

// An https server on 127.0.0.1 with a certificate for "localhost" made when it starts; its
// certificate file is what the client under test should trust. Register routes on server(), then
// start(). Stops and removes its files when destroyed.
class LoopbackHttpsServer {
 public:
  LoopbackHttpsServer();
  ~LoopbackHttpsServer();
  LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
  LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

  httplib::SSLServer& server() { return *server_; }
  void start();
  // "https://localhost:<port>" + path.
  std::string url(const std::string& path) const;
  const std::filesystem::path& caFile() const { return caFile_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path caFile_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace carom
