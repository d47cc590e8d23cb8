#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace carom {

// A UDP peer on 127.0.0.1 that answers each datagram with what the responder makes of it (an
// empty answer sends nothing, so the client times out). Counts what it received.
class FakeSntpServer {
 public:
  using Responder = std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>& request)>;

  explicit FakeSntpServer(Responder responder);
  ~FakeSntpServer();
  FakeSntpServer(const FakeSntpServer&) = delete;
  FakeSntpServer& operator=(const FakeSntpServer&) = delete;

  std::uint16_t port() const { return port_; }
  int requestCount() const { return requests_; }
  void setResponder(Responder responder);

  // A well-formed server reply to the request carrying the given transmit time (seconds and
  // fraction since 1900), echoing the request's transmit time as its origin.
  static std::vector<std::uint8_t> reply(const std::vector<std::uint8_t>& request, std::uint32_t seconds,
                                         std::uint32_t fraction);

 private:
  void serve();

  int socket_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  Responder responder_;
  std::thread thread_;
};

}  // namespace carom
