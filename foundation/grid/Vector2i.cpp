/*
 * Implements the integer pair's conversions, comparisons and arithmetic. Integer operators compute
 * in 64 bits and narrow through one wrapping helper, while float scaling shares one rounding
 * helper with the conversion from a float vector. Nothing here keeps state; results are returned
 * by value.
 */
#include "foundation/grid/Vector2i.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace carom {
namespace {

// Keeps the low 32 bits, so 2147483647 + 1 becomes -2147483648 instead of overflowing a signed
// type.
std::int32_t wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// Halves go to the even neighbour (the default rounding mode).
std::int32_t roundEven(float value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

}  // namespace

Vector2i Vector2i::FromVector2Round(Vector2 from) { return {roundEven(from.x), roundEven(from.y)}; }

Vector2i Vector2i::FromVector2Floor(Vector2 from) {
  // The floor matters below zero: -1.5 gives -2, where a bare cast would give -1.
  return {static_cast<std::int32_t>(std::floor(from.x)), static_cast<std::int32_t>(std::floor(from.y))};
}

Vector2i Vector2i::FromVector2Ceil(Vector2 from) {
  return {static_cast<std::int32_t>(std::ceil(from.x)), static_cast<std::int32_t>(std::ceil(from.y))};
}

float Vector2i::Distance(Vector2i a, Vector2i b) {
  // Unsigned subtraction gives coordinates far apart a defined, wrapping difference. From (0, 0)
  // to (3, 4) the sum is 25 and the result 5.
  const std::uint32_t dx = static_cast<std::uint32_t>(b.x) - static_cast<std::uint32_t>(a.x);
  const std::uint32_t dy = static_cast<std::uint32_t>(b.y) - static_cast<std::uint32_t>(a.y);
  const auto sum = static_cast<std::int32_t>(dx * dx + dy * dy);
  return std::sqrt(static_cast<float>(sum));
}

Vector2i Vector2i::Min(Vector2i lhs, Vector2i rhs) { return {std::min(lhs.x, rhs.x), std::min(lhs.y, rhs.y)}; }

Vector2i Vector2i::Max(Vector2i lhs, Vector2i rhs) { return {std::max(lhs.x, rhs.x), std::max(lhs.y, rhs.y)}; }

bool Vector2i::Equals(const std::any& other) const {
  // The pointer form of any_cast yields null for an empty or differently typed value instead of
  // throwing.
  const auto* vector = std::any_cast<Vector2i>(&other);
  return vector != nullptr && *vector == *this;
}

std::int32_t Vector2i::GetHashCode() const {
  // Shifting as unsigned keeps negative rows well defined: (3, -1) gives 3 ^ 0xFFFFFFFC, which is
  // -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) ^ (static_cast<std::uint32_t>(y) << 2));
}

std::string Vector2i::ToString() const { return fmt::format("({}, {})", x, y); }

Vector2i operator+(Vector2i a, Vector2i b) {
  return {wrap(std::int64_t{a.x} + b.x), wrap(std::int64_t{a.y} + b.y)};
}
Vector2i operator-(Vector2i a, Vector2i b) {
  return {wrap(std::int64_t{a.x} - b.x), wrap(std::int64_t{a.y} - b.y)};
}
Vector2i operator-(Vector2i a) { return {wrap(-std::int64_t{a.x}), wrap(-std::int64_t{a.y})}; }
Vector2i operator*(Vector2i a, std::int32_t d) { return {wrap(std::int64_t{a.x} * d), wrap(std::int64_t{a.y} * d)}; }
Vector2i operator*(std::int32_t d, Vector2i a) { return a * d; }
Vector2i operator*(Vector2i a, float d) {
  // Scaling (5, -3) by 0.5 gives 2.5 and -1.5, which round to (2, -2).
  return {roundEven(static_cast<float>(a.x) * d), roundEven(static_cast<float>(a.y) * d)};
}
Vector2i operator*(float d, Vector2i a) { return a * d; }
Vector2i operator/(Vector2i a, std::int32_t d) {
  // The 64-bit dividend lets -2147483648 / -1 wrap back to -2147483648 rather than overflow.
  // Elsewhere -7 / 2 gives -3.
  return {wrap(std::int64_t{a.x} / d), wrap(std::int64_t{a.y} / d)};
}
Vector2i operator/(Vector2i a, float d) {
  return {roundEven(static_cast<float>(a.x) / d), roundEven(static_cast<float>(a.y) / d)};
}

}  // namespace carom
