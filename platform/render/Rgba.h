#pragma once

#include <cstdint>

namespace carom {

// A colour with straight (not premultiplied) components from 0 to 1, as renderers and the canvas
// take it. Kept apart from configuration colours so the platform needs nothing from the engine.
struct Rgba {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Rgba white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Rgba black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Rgba clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  // From 0xRRGGBBAA.
  static constexpr Rgba fromHex(std::uint32_t rgba) {
    return {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f,
            (rgba & 0xFF) / 255.0f};
  }

  constexpr Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Rgba operator*(const Rgba& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Rgba lerp(const Rgba& from, const Rgba& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }

  // Components as bytes, clamped to 0..255.
  std::uint8_t red8() const { return toByte(r); }
  std::uint8_t green8() const { return toByte(g); }
  std::uint8_t blue8() const { return toByte(b); }
  std::uint8_t alpha8() const { return toByte(a); }
  // 0xRRGGBBAA, the form texture caches key on.
  std::uint32_t packed() const {
    return (std::uint32_t{red8()} << 24) | (std::uint32_t{green8()} << 16) | (std::uint32_t{blue8()} << 8) | alpha8();
  }

  friend constexpr bool operator==(const Rgba&, const Rgba&) = default;

 private:
  static std::uint8_t toByte(float v) {
    const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
  }
};

}  // namespace carom
