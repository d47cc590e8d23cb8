#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string_view>

#include "engine/config/Color.h"
#include "platform/core/Vector.h"

namespace carom {

// xorshift1024* seeded through xorshift64*. Seeded boards must come out the same on every device,
// so every conversion here is pinned to the bit: no <random> distributions.
class PRNG {
 public:
  // Zero state; must be seeded before drawing. With `log`, replaces the seed log "seedlog.txt" in
  // the documents folder; each seeding then appends its seed.
  explicit PRNG(bool log);
  PRNG(bool log, std::uint64_t seed);
  // Seeds with hashText(seedText), sign-extended from 32 to 64 bits.
  PRNG(bool log, std::string_view seedText);
  ~PRNG();
  PRNG(const PRNG&) = delete;
  PRNG& operator=(const PRNG&) = delete;

  void seed(std::uint64_t value) { InitWithSeed(value); }
  void InitWithSeed(std::uint64_t seed);

  std::uint64_t Next() {
    const std::uint64_t s0 = s_[p_];
    p_ = (p_ + 1) & 15;
    std::uint64_t s1 = s_[p_];
    s1 ^= s1 << 31;
    s_[p_] = s1 ^ s0 ^ (s1 >> 11) ^ (s0 >> 30);
    return s_[p_] * 1181783497276652981ULL;
  }

  float value() { return fraction(Next()); }
  float Float(float maxValue) { return fraction(Next()) * maxValue; }
  float Range(float minValue, float maxValue) { return floatRange(fraction(Next()), minValue, maxValue); }
  std::int32_t Range(std::int32_t minValue, std::int32_t maxValue) {
    return intRange(fraction(Next()), minValue, maxValue);
  }

  // Through double to float, then times 2^-64 in single precision: [0, 1], where outputs within
  // about 2^-25 of the top become exactly 1.
  static float fraction(std::uint64_t n) {
    const float f = static_cast<float>(toDouble(n));
    return f * 0x1p-64f;
  }
  // uint64 to the nearest double, ties to even, without the sign branch a plain cast costs on
  // x86-64 (random outputs mispredict it half the time): both halves are exact, the sum rounds once.
  static double toDouble(std::uint64_t n) {
    const auto high = static_cast<double>(static_cast<std::int64_t>(n >> 32));
    const auto low = static_cast<double>(static_cast<std::int64_t>(n & 0xFFFFFFFFULL));
    return high * 0x1p32 + low;
  }
  static float floatRange(float fraction, float minValue, float maxValue) {
    const float span = maxValue - minValue;
    const float scaled = span * fraction;
    return scaled + minValue;
  }
  // min + truncate(fraction × float(span)). A fraction of exactly 1 would give max itself, which
  // callers use as an exclusive bound (list indices, dice), so that one case is held at max − 1.
  // Spans wider than int32 are taken in 64 bits instead of wrapping.
  static std::int32_t intRange(float fraction, std::int32_t minValue, std::int32_t maxValue);

  // The 32-bit text hash used for text seeds, over the text's UTF-16 code units (input is UTF-8).
  static std::int32_t hashText(std::string_view text);


  // A point of the unit ball: three draws per attempt, repeated until inside.
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();

  Color ColorHSV() { return ColorHSV(0, 1, 0, 1, 0, 1, 1, 1); }
  Color ColorHSV(float hueMin, float hueMax) { return ColorHSV(hueMin, hueMax, 0, 1, 0, 1, 1, 1); }
  Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) {
    return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, 0, 1, 1, 1);
  }
  Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                 float valueMax) {
    return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1, 1);
  }
  Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                 float valueMax, float alphaMin, float alphaMax);

 private:
  std::unique_ptr<std::ofstream> sw_;
  std::array<std::uint64_t, 16> s_{};
  std::int32_t p_ = 0;
};

}  // namespace carom
