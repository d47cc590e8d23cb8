/*
 * Expands a seed into sixteen state words and turns raw 64-bit outputs into integers, sphere
 * points and colours. Text seeds are first hashed over their UTF-16 units, then take the same path
 * as numeric ones. All draws advance the same state, so the number and order of draws inside each
 * method are part of a seeded result. Seeding must come before the first draw.
 */
#include "engine/random/PRNG.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "platform/files/Files.h"
#include "platform/text/Utf8.h"

namespace carom {

namespace {

// UTF-16 code units of UTF-8 text, one at a time; malformed bytes come out as U+FFFD.
class Utf16Units {
 public:
  explicit Utf16Units(std::string_view text) : text_(text) {}

  // False at the end of the text.
  bool next(std::uint16_t& unit) {
    if (pendingLow_ != 0) {
      unit = pendingLow_;
      pendingLow_ = 0;
      return true;
    }
    if (pos_ >= text_.size()) return false;
    const std::uint32_t codePoint = decode();
    // Code points above U+FFFF become two units, the second held back for the next call. U+1F600
    // gives v = 0xF600, so 0xD83D and then 0xDE00. A low half is never 0, so 0 can mean that none
    // is pending.
    if (codePoint >= 0x10000) {
      const std::uint32_t v = codePoint - 0x10000;
      unit = static_cast<std::uint16_t>(0xD800 + (v >> 10));
      pendingLow_ = static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF));
    } else {
      unit = static_cast<std::uint16_t>(codePoint);
    }
    return true;
  }

 private:
  // The same units the save texts use, so an unpaired surrogate hashes as itself.
  std::uint32_t decode() {
    const Utf8::Decoded next = Utf8::decode(text_, pos_, Utf8Surrogates::Keep);
    pos_ += next.length;
    return next.codePoint;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::uint16_t pendingLow_ = 0;
};

}  // namespace

PRNG::PRNG(bool log) {
  if (!log) return;
  const auto path = SystemHelper::documentFilePath("seedlog.txt");
  if (path) {
    // Created through Files so that it gets the data folder's private modes.
    FileError ignored;
    if (Files::createFolder(std::filesystem::path(*path).parent_path(), &ignored) && Files::writeText(*path, "", &ignored))
      sw_ = std::make_unique<std::ofstream>(*path, std::ios::trunc);
  }
  if (!sw_ || !*sw_) {
    // Dropping a failed stream leaves sw_ null, the one thing seeding checks; the generator works
    // without its log.
    sw_.reset();
    KDebug::LogError(fmt::format("[PRNG] Cannot open the seed log: {}", path.value_or("no documents folder")));
    return;
  }
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  *sw_ << fmt::format("PRNG seeds for {:%Y/%m/%d %H:%M:%S}\n", fmt::localtime(now)) << "-------------------\n";
}

PRNG::PRNG(bool log, std::uint64_t seed) : PRNG(log) { InitWithSeed(seed); }

PRNG::PRNG(bool log, std::string_view seedText) : PRNG(log) {
  InitWithSeed(static_cast<std::uint64_t>(static_cast<std::int64_t>(hashText(seedText))));
}

PRNG::~PRNG() = default;

void PRNG::InitWithSeed(std::uint64_t seed) {
  if (sw_) *sw_ << seed << std::endl;
  // The xorshift steps keep zero at zero, which would fill the state with zeros and make every
  // output 0. Seed 0 therefore gives the same sequence as seed 4, though the log shows 0.
  std::uint64_t x = seed == 0 ? 4 : seed;
  for (auto& word : s_) {
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    word = x * 2685821657736338717ULL;
  }
  // Restarting the index as well makes reseeding with the same value repeat the whole sequence.
  p_ = 0;
}

std::int32_t PRNG::intRange(float fraction, std::int32_t minValue, std::int32_t maxValue) {
  const std::int64_t span = std::int64_t{maxValue} - std::int64_t{minValue};
  const float product = fraction * static_cast<float>(span);
  std::int64_t result = std::int64_t{minValue} + static_cast<std::int64_t>(product);
  // For the range 1 to 7, a fraction of 0.5 gives 1 + 3 = 4, and a fraction of 1 gives 7, held at
  // 6. Rounding a wide span to float can also overshoot, hence >=. Equal bounds return minValue.
  if (maxValue > minValue && result >= maxValue) result = std::int64_t{maxValue} - 1;
  return static_cast<std::int32_t>(result);
}

std::int32_t PRNG::hashText(std::string_view text) {
  std::uint32_t h1 = 5381;
  std::uint32_t h2 = 5381;
  Utf16Units units(text);
  std::uint16_t unit = 0;
  // Units go alternately into h1 and h2, and a zero unit ends the text. For "ab", h1 becomes
  // 177573 ^ 97 = 177604 and h2 becomes 177573 ^ 98 = 177607. Unsigned arithmetic lets the
  // products wrap.
  while (units.next(unit) && unit != 0) {
    h1 = (h1 * 33) ^ unit;
    if (!units.next(unit) || unit == 0) break;
    h2 = (h2 * 33) ^ unit;
  }
  return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

Vector3 PRNG::insideUnitSphere() {
  for (;;) {
    // Maps [0, 1] to [-1, 1], so 0.75 becomes 0.5. Separate statements fix the order of the draws.
    const float x = 2.0f * fraction(Next()) - 1.0f;
    const float y = 2.0f * fraction(Next()) - 1.0f;
    const float z = 2.0f * fraction(Next()) - 1.0f;
    const float xy = x * x + y * y;
    if (xy + z * z <= 1.0f) return {x, y, z};
  }
}

Vector3 PRNG::onUnitSphere() {
  const Vector3 v = insideUnitSphere();
  const float length = v.magnitude();
  // The centre itself (odds about 2^-75) has no direction; any unit vector will do.
  if (length == 0.0f) return Vector3::forward();
  return v / length;
}

Color PRNG::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                           float valueMax, float alphaMin, float alphaMax) {
  auto lerp = [this](float from, float to) {
    const float t = std::clamp(fraction(Next()), 0.0f, 1.0f);
    return from + (to - from) * t;
  };
  // Four draws are made even where a range has equal ends, so each call advances the sequence by
  // the same amount.
  const float hue = lerp(hueMin, hueMax);
  const float saturation = lerp(saturationMin, saturationMax);
  const float value = lerp(valueMin, valueMax);
  const float alpha = lerp(alphaMin, alphaMax);
  if (saturation == 0.0f) return {value, value, value, alpha};
  const float sector = hue * 6.0f;
  const float whole = std::floor(sector);
  const float f = sector - whole;
  const float p = value * (1.0f - saturation);
  const float q = value * (1.0f - saturation * f);
  const float t = value * (1.0f - saturation * (1.0f - f));
  // Hue 1 gives sector 6, which wraps to 0 like hue 0; the added 6 brings negative hues into
  // range. Hue 0.5 at full saturation and value takes case 3 and gives (0, 1, 1).
  switch (((static_cast<int>(whole) % 6) + 6) % 6) {
    case 0: return {value, t, p, alpha};
    case 1: return {q, value, p, alpha};
    case 2: return {p, value, t, alpha};
    case 3: return {p, q, value, alpha};
    case 4: return {t, p, value, alpha};
    default: return {value, p, q, alpha};
  }
}

}  // namespace carom
