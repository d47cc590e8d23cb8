#pragma once

#include <cstdint>
#include <utility>

namespace carom {

// Packs a score post's context (level, score, blocks destroyed, balls at the turn's start) with an
// 11-bit checksum into the two integrity values the backend checks. Values are stored unmasked, so
// a field too large for its bits spills into the next one, as the backend expects.
class ScoreContextPacker {
 public:
  // The 11-bit constant the backend shares ("score check constant" in the configuration).
  static std::uint32_t checkConstant();

  ScoreContextPacker(std::uint32_t level, std::uint32_t score, std::uint32_t blocks, std::uint32_t balls);

  std::uint32_t CalculateChecksum() const;
  // First: score in bits 0-23, balls in 24-31. Second: level in 0-10, blocks in 11-20, checksum in 21-31.
  std::pair<std::int32_t, std::int32_t> GetPackedInt32Tuple() const;
  // Level 0-10, score 11-34, blocks 35-44, balls 45-52, checksum 53-63.
  std::uint64_t GetPackedUInt64() const;
  std::int64_t GetPackedInt64() const { return static_cast<std::int64_t>(GetPackedUInt64()); }

  std::uint32_t level;
  std::uint32_t score;
  std::uint32_t blocks;
  std::uint32_t balls;
  std::uint32_t checksum;
};

}  // namespace carom
