/*
 * Checks the SNTP packet code without a network: the bytes of a request, the conversion of a
 * reply's transmit time to Unix milliseconds, and the refusal of bad replies. Replies are made by
 * FakeSntpServer from a real request carrying kStamp, then read with that same stamp.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/SntpPacket.h"
#include "tests/support/net/FakeSntpServer.h"

namespace carom {
namespace {

constexpr std::uint64_t kStamp = 0x0102030405060708ull;

std::vector<std::uint8_t> goodReply(std::uint32_t seconds, std::uint32_t fraction) {
  const SntpPacket::Bytes request = SntpPacket::request(kStamp);
  return FakeSntpServer::reply(std::vector<std::uint8_t>(request.begin(), request.end()), seconds, fraction);
}

TEST(SntpPacketTest, RequestIsAClientPacketCarryingTheStamp) {
  const SntpPacket::Bytes request = SntpPacket::request(kStamp);
  // 0x1B is binary 00 011 011: leap indicator 0, version 3, mode 3 (client).
  EXPECT_EQ(request[0], 0x1B);
  for (int i = 1; i < 40; ++i) EXPECT_EQ(request[i], 0) << i;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(request[40 + i], i + 1);
  EXPECT_NE(SntpPacket::newStamp(), 0u);
}

TEST(SntpPacketTest, TransmitTimeReadsAsUnixMilliseconds) {
  // E0 00 00 00 80 00 00 00 is 2019-02-02 11:39:44.500 UTC.
  const SntpPacket::Reading reading = SntpPacket::read(goodReply(0xE0000000u, 0x80000000u), kStamp);
  EXPECT_EQ(reading.error, "");
  EXPECT_EQ(reading.unixMilliseconds, 1549107584500);
  // Seconds with the top bit clear are past the 2036 wrap: 2036-02-07 06:28:16 UTC plus 10 s.
  EXPECT_EQ(SntpPacket::unixMilliseconds(10, 0), 2085978496000 + 10000);
  // 4294967295 - 2208988800 gives 2085978495 s, and the largest fraction must truncate to 999 ms;
  // rounding up would spill into the next second.
  EXPECT_EQ(SntpPacket::unixMilliseconds(0xFFFFFFFFu, 0xFFFFFFFFu), 2085978495999);
}

TEST(SntpPacketTest, BogusRepliesAreRefused) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> reply;
    const char* error;
  };
  std::vector<Case> cases;
  std::vector<std::uint8_t> reply = goodReply(0xE0000000u, 0);
  cases.push_back(
      {"short", std::vector<std::uint8_t>(reply.begin(), reply.begin() + 47), "the reply is shorter than 48 bytes"});
  reply[0] = 0x1B;
  cases.push_back({"client mode", reply, "the reply is not from a server"});
  // push_back stored a copy, so starting again from a good reply leaves one fault per case;
  // otherwise the client mode byte would carry over.
  reply = goodReply(0xE0000000u, 0);
  reply[1] = 0;
  cases.push_back({"kiss of death", reply, "the server is not synchronised (stratum 0)"});
  reply = goodReply(0xE0000000u, 0);
  // Bytes 24 to 31 hold the origin timestamp, so one flipped bit there no longer matches kStamp.
  reply[31] ^= 1;
  cases.push_back({"wrong origin", reply, "the reply does not answer our request"});
  cases.push_back({"zero time", goodReply(0, 0), "the reply carries no time"});

  for (const Case& c : cases) {
    const SntpPacket::Reading reading = SntpPacket::read(c.reply, kStamp);
    EXPECT_FALSE(reading.unixMilliseconds) << c.what;
    EXPECT_EQ(reading.error, c.error) << c.what;
  }
}

}  // namespace
}  // namespace carom
