#include <gtest/gtest.h>

#include <cstdint>

#include "engine/config/EnvironmentController.h"
#include "services/backend/ScoreContextPacker.h"

namespace carom {
namespace {

class ScoreContextPackerTest : public ::testing::Test {
 protected:
  void SetUp() override { EnvironmentController::instance().addEnvironmentValueForKey(std::string("0"), kKey); }
  void TearDown() override { EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, kKey); }
  static constexpr const char* kKey = "score check constant";
};

TEST_F(ScoreContextPackerTest, TheFieldsLandInTheirBitsAndOversizedOnesSpillOver) {
  const struct {
    std::uint32_t level, score, blocks, balls;
    std::int32_t first, second;
    std::uint64_t packed;
  } cases[] = {
      // checksum = (1 ^ 100 ^ 10 ^ 5) & 0x7FF = 106.
      {1, 100, 10, 5, 100 | (5 << 24), 1 | (10 << 11) | (106 << 21),
       1ull | (100ull << 11) | (10ull << 35) | (5ull << 45) | (106ull << 53)},
      // 128 balls set the sign bit of the first value.
      {0, 0, 0, 128, static_cast<std::int32_t>(0x80000000u), static_cast<std::int32_t>(128u << 21),
       (128ull << 45) | (128ull << 53)},
      // A level of 2048 spills into the blocks' bits.
      {2048, 0, 0, 0, 0, 2048, 2048ull},
      // Level 12 alone: the first value is 0 and bits 0-20 of the second hold 12 (checksum 12).
      {12, 0, 0, 0, 0, 12 | (12 << 21), 12ull | (12ull << 53)},
      // 200 balls: a negative first value, sent as it is.
      {1, 10, 0, 200, static_cast<std::int32_t>(10u | (200u << 24)), static_cast<std::int32_t>(1u | (195u << 21)),
       1ull | (10ull << 11) | (200ull << 45) | (195ull << 53)},
      // A score of 2^24 spills into the balls' bits of the first value.
      {0, 1u << 24, 0, 0, 1 << 24, 0, 1ull << 35},
      // 1024 blocks spill into the checksum's bits of the second value.
      {0, 0, 1024, 0, 0, static_cast<std::int32_t>((1024u << 11) | (1024u << 21)), (1024ull << 35) | (1024ull << 53)},
      // A checksum with bit 10 set makes the second value and the 64-bit signed form negative.
      {1024, 0, 0, 0, 0, static_cast<std::int32_t>(1024u | (1024u << 21)), 1024ull | (1024ull << 53)},
  };
  for (const auto& c : cases) {
    const ScoreContextPacker packer(c.level, c.score, c.blocks, c.balls);
    const auto [first, second] = packer.GetPackedInt32Tuple();
    EXPECT_EQ(first, c.first) << c.level << "/" << c.score;
    EXPECT_EQ(second, c.second) << c.level << "/" << c.score;
    EXPECT_EQ(packer.GetPackedUInt64(), c.packed) << c.level << "/" << c.score;
    EXPECT_EQ(packer.CalculateChecksum(), packer.checksum);
    EXPECT_EQ(packer.GetPackedInt64(), static_cast<std::int64_t>(c.packed)) << c.level << "/" << c.score;
  }
}

TEST_F(ScoreContextPackerTest, TheSharedConstantComesFromTheConfigurationInElevenBits) {
  EnvironmentController::instance().addEnvironmentValueForKey(std::string("4095"), kKey);
  const ScoreContextPacker packer(0, 0, 0, 0);
  EXPECT_EQ(packer.checksum, 0x7FFu);
}

}  // namespace
}  // namespace carom
