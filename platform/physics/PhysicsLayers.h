#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace carom {

// The 32 named physics layers and which pairs of them collide. Every pair collides until told
// otherwise, as in a fresh project. Plain data, main thread only.
class PhysicsLayers {
 public:
  static constexpr int kCount = 32;

  PhysicsLayers();

  void setName(int layer, std::string name);
  // The layer's name, empty for an unnamed or out-of-range layer.
  std::string_view layerToName(int layer) const;
  // The first layer with this name, -1 when none has it.
  int nameToLayer(std::string_view name) const;

  void setCollides(int a, int b, bool collides);
  bool collides(int a, int b) const;
  // The layers that layer collides with, one bit per layer.
  std::uint32_t collisionMask(int layer) const;

  static bool valid(int layer) { return layer >= 0 && layer < kCount; }
  static std::uint32_t bit(int layer) { return valid(layer) ? (1u << layer) : 0u; }

 private:
  std::array<std::string, kCount> names_;
  std::array<std::uint32_t, kCount> masks_;
};

}  // namespace carom
