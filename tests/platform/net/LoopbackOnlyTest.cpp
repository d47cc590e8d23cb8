#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/LoopbackOnly.h"
#include "platform/net/UdpExchange.h"

namespace carom {
namespace {

TEST(LoopbackOnlyTest, OnlyLoopbackNamesAndAddressesCount) {
  for (const char* host : {"127.0.0.1", "127.4.5.6", "localhost", "::1", "[::1]"}) {
    EXPECT_TRUE(LoopbackOnly::isLoopbackHost(host)) << host;
  }
  for (const char* host : {"", "128.0.0.1", "10.0.0.1", "0.pool.ntp.org", "127.0.0.1.example.com", "localhost.com"}) {
    EXPECT_FALSE(LoopbackOnly::isLoopbackHost(host)) << host;
  }
}

// The harness confines every test process, so the shipped time servers are never asked: not by
// name (no lookup is made), not through a resolver that points elsewhere, not over the web.
class ConfinedTest : public ::testing::Test {
 protected:
  void TearDown() override { UdpExchange::setResolver({}); }
  const std::vector<std::uint8_t> request_ = {1, 2, 3};
};

TEST_F(ConfinedTest, TheShippedTimeSourcesAreRefusedWithoutContact) {
  ASSERT_TRUE(LoopbackOnly::active());
  const std::string refusal = LoopbackOnly::kRefusal;
  EXPECT_EQ(UdpExchange::exchange("0.pool.ntp.org", 123, request_, 48, 2000).error,
            refusal + ", not '0.pool.ntp.org'");
  UdpExchange::setResolver([](const std::string&, std::uint16_t) -> std::optional<UdpEndpoint> {
    return UdpEndpoint{"192.0.2.1", 123};
  });
  EXPECT_EQ(UdpExchange::exchange("time.test", 123, request_, 48, 2000).error, refusal + ", not '192.0.2.1'");

  for (const char* url : {"https://icanhazepoch.com/", "https://127.0.0.1.example.com/", "http://[2001:db8::1]/"}) {
    const auto request = HttpClient::shared().send(HttpRequestOptions::get(url, 5));
    EXPECT_TRUE(request->isDone()) << url;
    EXPECT_EQ(request->error(), refusal) << url;
  }
}

}  // namespace
}  // namespace carom
