/*
 * Builds a client time request and turns the server's reply into Unix milliseconds. The caller
 * draws a stamp, sends it in the request, and passes the same stamp to the reading step, which
 * refuses a reply that does not echo it. Nothing here touches the network.
 */
#include "engine/time/SntpPacket.h"

#include <random>

namespace carom {
namespace {

constexpr std::uint64_t kSecondsFrom1900To1970 = 2208988800ull;

// The casts come before the shifts because a bare byte would promote to signed int, where a shift
// by 24 can reach the sign bit.
std::uint32_t bigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

std::uint64_t bigEndian64(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint64_t>(bigEndian32(bytes, at)) << 32 | bigEndian32(bytes, at + 4);
}

}  // namespace

SntpPacket::Bytes SntpPacket::request(std::uint64_t stamp) {
  Bytes bytes{};
  bytes[0] = 0x1B;
  // Big-endian: i = 0 shifts by 56 and puts the top byte at 40, i = 7 shifts by 0 and fills 47.
  for (int i = 0; i < 8; ++i) bytes[40 + i] = static_cast<std::uint8_t>(stamp >> (56 - 8 * i));
  return bytes;
}

std::uint64_t SntpPacket::newStamp() {
  // One generator per thread, so no lock is needed.
  static thread_local std::mt19937_64 source{std::random_device{}()};
  std::uint64_t stamp = 0;
  while (stamp == 0) stamp = source();
  return stamp;
}

SntpPacket::Reading SntpPacket::read(std::span<const std::uint8_t> reply, std::uint64_t stamp) {
  // Must stay first, since the checks below index up to byte 47.
  if (reply.size() < kSize) return {std::nullopt, "the reply is shorter than 48 bytes"};
  if ((reply[0] & 0x07) != 4) return {std::nullopt, "the reply is not from a server"};
  if (reply[1] == 0 || reply[1] > 15)
    return {std::nullopt, "the server is not synchronised (stratum " + std::to_string(reply[1]) + ")"};
  if (bigEndian64(reply, 24) != stamp) return {std::nullopt, "the reply does not answer our request"};
  const std::uint32_t seconds = bigEndian32(reply, 40);
  const std::uint32_t fraction = bigEndian32(reply, 44);
  // Without this check an all-zero time would pass as the 2036 rollover.
  if (seconds == 0 && fraction == 0) return {std::nullopt, "the reply carries no time"};
  return {unixMilliseconds(seconds, fraction), {}};
}

std::int64_t SntpPacket::unixMilliseconds(std::uint32_t seconds, std::uint32_t fraction) {
  std::uint64_t fullSeconds = seconds;
  // Seconds 0 becomes 4294967296, which gives Unix second 2085978496; 2208988800 has its top bit
  // set, stays as it is and gives 0.
  if ((seconds & 0x80000000u) == 0) fullSeconds += 1ull << 32;
  const std::uint64_t milliseconds = fullSeconds * 1000 + (static_cast<std::uint64_t>(fraction) * 1000) / (1ull << 32);
  return static_cast<std::int64_t>(milliseconds) - static_cast<std::int64_t>(kSecondsFrom1900To1970 * 1000);
}

}  // namespace carom
