#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace carom {

// An IPv4 address in dotted form and a port.
struct UdpEndpoint {
  std::string address;
  std::uint16_t port = 0;
};

struct UdpReply {
  std::vector<std::uint8_t> bytes;
  // Empty on success; otherwise why the exchange failed (resolution, timeout, socket error).
  std::string error;
  bool ok() const { return error.empty(); }
};

// One request datagram and one reply over a connected UDP socket (the socket only accepts replies
// from the peer it sent to). Blocking, so it runs on a worker thread; callable from any thread.
class UdpExchange {
 public:
  // Maps a host name to where its datagrams go; tests point names at loopback peers.
  using Resolver = std::function<std::optional<UdpEndpoint>(const std::string& host, std::uint16_t port)>;

  // Resolves the host (its first address, which must be IPv4), sends the request and waits for one
  // reply of up to `capacity` bytes; send and receive each give up after `timeoutMilliseconds`.
  static UdpReply exchange(const std::string& host, std::uint16_t port, std::span<const std::uint8_t> request,
                           std::size_t capacity, int timeoutMilliseconds);

  // Replaces the system resolver; an empty function restores it.
  static void setResolver(Resolver resolver);
};

}  // namespace carom
