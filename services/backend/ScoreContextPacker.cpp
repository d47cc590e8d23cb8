/*
 * Packs four values and a checksum into two 32-bit numbers or one 64-bit number. The constructor
 * computes the checksum once and both forms reuse it, so changing a field afterwards leaves it out
 * of date.
 */
#include "services/backend/ScoreContextPacker.h"

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"

namespace carom {

// The mask keeps the constant from setting bits beyond the checksum's 11.
std::uint32_t ScoreContextPacker::checkConstant() {
  return static_cast<std::uint32_t>(EnvironmentController::instance().intForKey("score check constant", 0x5A3)) &
         0x7FFu;
}

// The checksum is declared last, so the four fields it reads are already set.
ScoreContextPacker::ScoreContextPacker(std::uint32_t level, std::uint32_t score, std::uint32_t blocks,
                                       std::uint32_t balls)
    : level(level), score(score), blocks(blocks), balls(balls), checksum(CalculateChecksum()) {
  // The backend checks these exact bits, so an oversized value is sent as it spills; worth a note.
  if (level >= (1u << 11) || score >= (1u << 24) || blocks >= (1u << 10) || balls >= (1u << 8)) {
    KDebug::LogWarning("[ScoreContextPacker] A value exceeds its field: level " + std::to_string(level) + ", score " +
                       std::to_string(score) + ", blocks " + std::to_string(blocks) + ", balls " +
                       std::to_string(balls));
  }
}

std::uint32_t ScoreContextPacker::CalculateChecksum() const {
  // Level 5, score 100, blocks 3 and balls 2 combine to 96; with the default constant 0x5A3 the
  // checksum is 0x5C3.
  return ((level ^ score ^ blocks ^ balls) & 0x7FFu) ^ checkConstant();
}

std::pair<std::int32_t, std::int32_t> ScoreContextPacker::GetPackedInt32Tuple() const {
  const std::uint32_t first = score | (balls << 24);
  // A checksum of 1024 or more sets bit 31, making the second number negative.
  const std::uint32_t second = level | (blocks << 11) | (checksum << 21);
  return {static_cast<std::int32_t>(first), static_cast<std::int32_t>(second)};
}

std::uint64_t ScoreContextPacker::GetPackedUInt64() const {
  // Each field is widened before its shift, since 32 bits cannot hold the result.
  return static_cast<std::uint64_t>(level) | (static_cast<std::uint64_t>(score) << 11) |
         (static_cast<std::uint64_t>(blocks) << 35) | (static_cast<std::uint64_t>(balls) << 45) |
         (static_cast<std::uint64_t>(checksum) << 53);
}

}  // namespace carom
