/*
 * Runs UdpExchange::exchange against a peer inside the test process whose lambda turns request
 * bytes into reply bytes. Covers an echoed reply, names sent to a peer through the resolver hook,
 * and the error texts for failures.
 */
#include <gtest/gtest.h>

#include "platform/net/UdpExchange.h"
#include "tests/support/net/FakeSntpServer.h"

namespace carom {
namespace {

class UdpExchangeTest : public testing::Test {
 protected:
  // The resolver is static state, and one test's lambda holds a reference to its local peer, so it
  // must not outlive that test.
  void TearDown() override { UdpExchange::setResolver({}); }
  const std::vector<std::uint8_t> request_ = {1, 2, 3};
};

TEST_F(UdpExchangeTest, ReplyComesBackFromTheLoopbackPeer) {
  FakeSntpServer peer([](const std::vector<std::uint8_t>& in) {
    std::vector<std::uint8_t> out = in;
    out.push_back(9);
    return out;
  });
  const UdpReply reply = UdpExchange::exchange("127.0.0.1", peer.port(), request_, 48, 2000);
  EXPECT_TRUE(reply.ok()) << reply.error;
  EXPECT_EQ(reply.bytes, (std::vector<std::uint8_t>{1, 2, 3, 9}));
}

TEST_F(UdpExchangeTest, ResolverSeamPointsNamesAtPeers) {
  FakeSntpServer peer([](const std::vector<std::uint8_t>& in) { return in; });
  UdpExchange::setResolver([&](const std::string& host, std::uint16_t) -> std::optional<UdpEndpoint> {
    // The returned endpoint carries its own port, which replaces the 123 passed to exchange.
    if (host == "time.test") return UdpEndpoint{"127.0.0.1", peer.port()};
    return std::nullopt;
  });
  EXPECT_TRUE(UdpExchange::exchange("time.test", 123, request_, 48, 2000).ok());
  EXPECT_EQ(UdpExchange::exchange("other.test", 123, request_, 48, 2000).error, "cannot resolve 'other.test'");
  EXPECT_EQ(UdpExchange::exchange("", 123, request_, 48, 2000).error, "no host name");
}

TEST_F(UdpExchangeTest, SilentPeerTimesOut) {
  FakeSntpServer peer([](const std::vector<std::uint8_t>&) { return std::vector<std::uint8_t>{}; });
  const UdpReply reply = UdpExchange::exchange("127.0.0.1", peer.port(), request_, 48, 150);
  EXPECT_EQ(reply.error, "timed out waiting for a reply");
  // The request did arrive, so the timeout comes from the missing reply.
  EXPECT_EQ(peer.requestCount(), 1);
}

}  // namespace
}  // namespace carom
