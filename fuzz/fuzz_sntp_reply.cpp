// Reads arbitrary bytes as an SNTP reply to a request whose stamp the first eight bytes give: a
// reply is read only when it is a full 48-byte answer echoing that stamp, and a refusal says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/time/SntpPacket.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  std::uint64_t stamp = 0;
  for (std::size_t i = 0; i < 8; ++i) stamp = (stamp << 8) | data[i];
  const std::span<const std::uint8_t> reply(data + 8, size - 8);
  const carom::SntpPacket::Reading reading = carom::SntpPacket::read(reply, stamp);
  if (!reading.unixMilliseconds) {
    check(!reading.error.empty());
    return 0;
  }
  check(reply.size() >= carom::SntpPacket::kSize);
  std::uint64_t origin = 0;
  for (std::size_t i = 24; i < 32; ++i) origin = (origin << 8) | reply[i];
  check(origin == stamp);
  return 0;
}
