#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Vector.h"
#include "platform/physics/RaycastHit2D.h"

namespace carom {

class Collider2D;

// Queries and settings of the running physics world. Every query first brings the world up
// to date with the scene (new colliders, moved transforms, layer changes), honours a layer
// mask, and fills at most the room it is given in a stable order; it returns the count.
// Triggers are found like solid colliders: leave their layers out of the mask to skip them.
// Without a physics system every query finds nothing. Safe in contact handlers.
class Physics2D {
 public:
  static constexpr std::uint32_t kAllLayers = ~0u;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // A box with a zero side is a line; with both zero, a point. Angle in degrees.
  static int overlapBox(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                        std::uint32_t layerMask = kAllLayers);
  static Collider2D* overlapBox(Vector2 point, Vector2 size, float angle, std::uint32_t layerMask = kAllLayers);
  static int overlapCircle(Vector2 point, float radius, std::span<Collider2D*> results,
                           std::uint32_t layerMask = kAllLayers);
  static int overlapPoint(Vector2 point, std::span<Collider2D*> results, std::uint32_t layerMask = kAllLayers);

  static RaycastHit2D raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              std::uint32_t layerMask = kAllLayers);
  static int raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance = kInfinity,
                     std::uint32_t layerMask = kAllLayers);
  // Nearest first. A cast starting in touch with a surface it moves away from skips it.
  static RaycastHit2D circleCast(Vector2 origin, float radius, Vector2 direction, float distance = kInfinity,
                                 std::uint32_t layerMask = kAllLayers);
  static int circleCast(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                        float distance = kInfinity, std::uint32_t layerMask = kAllLayers);

  static Vector2 gravity();
  static void setGravity(Vector2 gravity);
  // Takes effect at the next step and query.
  static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool getIgnoreLayerCollision(int layerA, int layerB);
};

// The names of the 32 layers, as the running physics world knows them.
class LayerMask {
 public:
  static int nameToLayer(std::string_view name);
  static std::string layerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static std::uint32_t getMask(std::initializer_list<std::string_view> names);
};

}  // namespace carom
