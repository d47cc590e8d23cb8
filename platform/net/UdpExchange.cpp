/*
 * Sends one datagram and waits for one answer, using a fresh socket for each call. The host goes
 * first through the installed resolver, or the system's when none is set, and through the loopback
 * check; each failure ends up as text in the reply. The resolver slot is the only state shared
 * between threads, and its mutex guards it.
 */
#include "platform/net/UdpExchange.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/net/LoopbackOnly.h"

namespace carom {
namespace {

struct ResolverSlot {
  std::mutex mutex;
  UdpExchange::Resolver resolver;
};

ResolverSlot& resolverSlot() {
  static ResolverSlot slot;
  return slot;
}

// Returns a copy so that the resolver runs without the lock: a slow one does not hold up other
// threads, and one that calls setResolver() does not deadlock.
UdpExchange::Resolver currentResolver() {
  ResolverSlot& slot = resolverSlot();
  std::lock_guard lock(slot.mutex);
  return slot.resolver;
}

std::optional<sockaddr_in> systemResolve(const std::string& host, std::uint16_t port, std::string& error) {
  addrinfo hints{};
  // Without a socket type, getaddrinfo would list each address once per type. The family is left
  // open, so the first result may be IPv6, which is reported as an error below.
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (const int code = getaddrinfo(host.c_str(), nullptr, &hints, &found); code != 0) {
    error = "cannot resolve '" + host + "': " + gai_strerror(code);
    return std::nullopt;
  }
  std::optional<sockaddr_in> result;
  if (found->ai_family == AF_INET) {
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, sizeof address);
    // The lookup was given no service, so the port has to be filled in here, in network byte
    // order.
    address.sin_port = htons(port);
    result = address;
  } else {
    error = "the first address of '" + host + "' is not IPv4";
  }
  freeaddrinfo(found);
  return result;
}

// A process kept on loopback asks no other peer, not even a name server, so this comes before
// any lookup.
bool refusedOffLoopback(const std::string& host, std::string& error) {
  if (!LoopbackOnly::active() || LoopbackOnly::isLoopbackHost(host)) return false;
  error = std::string(LoopbackOnly::kRefusal) + ", not '" + host + "'";
  return true;
}

std::optional<sockaddr_in> resolve(const std::string& host, std::uint16_t port, std::string& error) {
  if (host.empty()) {
    error = "no host name";
    return std::nullopt;
  }
  // With the system resolver the host itself is checked before any lookup. With an installed one,
  // the address it returns is checked instead, so a test may map any name to a loopback peer.
  const UdpExchange::Resolver resolver = currentResolver();
  if (!resolver) {
    if (refusedOffLoopback(host, error)) return std::nullopt;
    return systemResolve(host, port, error);
  }
  const std::optional<UdpEndpoint> endpoint = resolver(host, port);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  if (!endpoint || inet_pton(AF_INET, endpoint->address.c_str(), &address.sin_addr) != 1) {
    error = "cannot resolve '" + host + "'";
    return std::nullopt;
  }
  if (refusedOffLoopback(endpoint->address, error)) return std::nullopt;
  // The resolver's port is used, which may differ from the one asked for.
  address.sin_port = htons(endpoint->port);
  return address;
}

std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

UdpReply UdpExchange::exchange(const std::string& host, std::uint16_t port, std::span<const std::uint8_t> request,
                               std::size_t capacity, int timeoutMilliseconds) {
  UdpReply reply;
  const std::optional<sockaddr_in> address = resolve(host, port, reply.error);
  if (!address) return reply;

  const int socketId = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (socketId < 0) {
    reply.error = systemError("socket");
    return reply;
  }
  timeval timeout{};
  // Splits the time into seconds and microseconds: 1500 ms becomes 1 s and 500000 µs. A total of 0
  // means no timeout to the socket, so recv() could then wait forever.
  timeout.tv_sec = timeoutMilliseconds / 1000;
  timeout.tv_usec = (timeoutMilliseconds % 1000) * 1000;
  setsockopt(socketId, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  setsockopt(socketId, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

  // On a UDP socket this sends nothing; it fixes the peer, which is why plain send() and recv()
  // work below.
  if (connect(socketId, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
    reply.error = systemError("connect");
  } else if (send(socketId, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) {
    reply.error = systemError("send");
  } else {
    // recv() needs the room in advance, and the vector is cut to the received length afterwards. A
    // datagram longer than the capacity loses its tail, and an empty one counts as success with no
    // bytes.
    reply.bytes.resize(capacity);
    const ssize_t received = recv(socketId, reply.bytes.data(), capacity, 0);
    if (received < 0) {
      // An expired receive timeout shows up as EAGAIN or EWOULDBLOCK, not as an error code of its
      // own.
      reply.error = errno == EAGAIN || errno == EWOULDBLOCK ? "timed out waiting for a reply" : systemError("recv");
      reply.bytes.clear();
    } else {
      reply.bytes.resize(static_cast<std::size_t>(received));
    }
  }
  // The error texts are built before this point because close() may change errno.
  close(socketId);
  return reply;
}

void UdpExchange::setResolver(Resolver resolver) {
  ResolverSlot& slot = resolverSlot();
  std::lock_guard lock(slot.mutex);
  slot.resolver = std::move(resolver);
}

}  // namespace carom
