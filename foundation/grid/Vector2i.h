#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Vector.h"

namespace carom {

// An integer pair for grid cells; on the board x is a column and y a row. Arithmetic wraps in
// 32 bits; float products and quotients round halves to the even neighbour.
struct Vector2i {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr Vector2i() = default;
  constexpr Vector2i(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

  void Set(std::int32_t newX, std::int32_t newY) {
    x = newX;
    y = newY;
  }

  static Vector2i FromVector2Round(Vector2 from);
  static Vector2i FromVector2Floor(Vector2 from);
  static Vector2i FromVector2Ceil(Vector2 from);

  static constexpr Vector2i left() { return {-1, 0}; }
  static constexpr Vector2i right() { return {1, 0}; }
  static constexpr Vector2i up() { return {0, 1}; }
  static constexpr Vector2i down() { return {0, -1}; }
  static constexpr Vector2i zero() { return {0, 0}; }
  static constexpr Vector2i one() { return {1, 1}; }

  // The squares are summed in 32 bits before the root is taken.
  static float Distance(Vector2i a, Vector2i b);
  static Vector2i Min(Vector2i lhs, Vector2i rhs);
  static Vector2i Max(Vector2i lhs, Vector2i rhs);

  // True only for a held Vector2i with the same components.
  bool Equals(const std::any& other) const;
  std::int32_t GetHashCode() const;
  // "(3, -1)".
  std::string ToString() const;

  constexpr bool operator==(const Vector2i&) const = default;
};

Vector2i operator+(Vector2i a, Vector2i b);
Vector2i operator-(Vector2i a, Vector2i b);
Vector2i operator-(Vector2i a);
Vector2i operator*(Vector2i a, std::int32_t d);
Vector2i operator*(std::int32_t d, Vector2i a);
Vector2i operator*(Vector2i a, float d);
Vector2i operator*(float d, Vector2i a);
// Truncates toward zero; the divisor must not be 0.
Vector2i operator/(Vector2i a, std::int32_t d);
Vector2i operator/(Vector2i a, float d);

}  // namespace carom

template <>
struct std::hash<carom::Vector2i> {
  std::size_t operator()(const carom::Vector2i& v) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(v.GetHashCode()));
  }
};
