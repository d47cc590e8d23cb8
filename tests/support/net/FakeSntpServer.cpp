/*
 * Answers UDP datagrams on the loopback interface from a background thread. The constructor binds
 * the socket and starts the thread, serve() passes what arrives to the responder and sends back
 * its result, and the destructor joins the thread before closing the socket that it reads from.
 * The responder is shared between threads under the mutex; the stop flag and the request count are
 * atomics.
 */
#include "tests/support/net/FakeSntpServer.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>

namespace carom {
namespace {

// Most significant byte first: 0x01020304 is stored as 01 02 03 04. The vector must already reach
// at + 4.
void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

}  // namespace

FakeSntpServer::FakeSntpServer(Responder responder) : responder_(std::move(responder)) {
  socket_ = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in the address is 0, so the system picks a free one, which getsockname() then reads
  // back.
  bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // A receive gives up after 20 ms, so serve() gets to see the stop flag even when nothing
  // arrives.
  timeval poll{0, 20000};
  setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &poll, sizeof poll);
  thread_ = std::thread([this] { serve(); });
}

FakeSntpServer::~FakeSntpServer() {
  stop_ = true;
  thread_.join();
  close(socket_);
}

void FakeSntpServer::setResponder(Responder responder) {
  std::lock_guard lock(mutex_);
  responder_ = std::move(responder);
}

void FakeSntpServer::serve() {
  std::vector<std::uint8_t> buffer(512);
  while (!stop_) {
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t received =
        recvfrom(socket_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (received < 0) continue;
    ++requests_;
    std::vector<std::uint8_t> answer;
    {
      std::lock_guard lock(mutex_);
      // Runs under the lock, so a responder that called setResponder() itself would deadlock.
      answer = responder_(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + received));
    }
    if (!answer.empty()) {
      sendto(socket_, answer.data(), answer.size(), 0, reinterpret_cast<const sockaddr*>(&from), length);
    }
  }
}

std::vector<std::uint8_t> FakeSntpServer::reply(const std::vector<std::uint8_t>& request, std::uint32_t seconds,
                                                std::uint32_t fraction) {
  std::vector<std::uint8_t> answer(48, 0);
  answer[0] = 0x1C;  // version 3, mode 4 (server)
  answer[1] = 2;     // stratum
  if (request.size() >= 48) std::copy(request.begin() + 40, request.begin() + 48, answer.begin() + 24);
  putBigEndian(answer, 32, seconds);  // receive time
  putBigEndian(answer, 36, fraction);
  putBigEndian(answer, 40, seconds);  // transmit time
  putBigEndian(answer, 44, fraction);
  return answer;
}

}  // namespace carom
