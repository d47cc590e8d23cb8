/*
 * Redirects network time lookups to a local server for as long as the object lives. The
 * constructor starts that server before installing a resolver with its port, and the destructor
 * removes the resolver before the server member is destroyed.
 */
#include "tests/support/net/LoopbackTimeServer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/CloudTime.h"
#include "platform/net/UdpExchange.h"

namespace carom {
namespace {

// Seconds from 1900, where network time counts from, to 1970.
constexpr double kNtpEpochOffset = 2208988800.0;

}  // namespace

LoopbackTimeServer::LoopbackTimeServer()
    : server_([](const std::vector<std::uint8_t>& request) {
        // The fraction is sent as 0, so the answer trails the clock by up to a second.
        const double ntp = CloudTime::systemUnixTimestamp() + kNtpEpochOffset;
        return FakeSntpServer::reply(request, static_cast<std::uint32_t>(static_cast<std::uint64_t>(ntp)), 0);
      }) {
  UdpExchange::setResolver([port = server_.port()](const std::string&, std::uint16_t) -> std::optional<UdpEndpoint> {
    return UdpEndpoint{"127.0.0.1", port};
  });
}

LoopbackTimeServer::~LoopbackTimeServer() {
  UdpExchange::setResolver({});
  CloudTime::resetClassState();
}

}  // namespace carom
