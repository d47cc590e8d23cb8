#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Vector.h"

namespace carom {

class Camera;
class Transform;

// Scene-graph helpers on transforms. Results are fresh lists of the transforms alive now; keep them
// no longer than the frame.
class TransformExtensions {
 public:
  // The first transform, depth-first in pre-order and the transform itself first, whose object is
  // named exactly `name`; nullptr when none is.
  static Transform* FindChildTransform(Transform* transform, std::string_view name);
  // The direct children in sibling order.
  static std::vector<Transform*> GetImmediateChildTransforms(const Transform* transform);
  // Every descendant whose object is active in the hierarchy, depth-first in pre-order, the
  // transform itself left out.
  static std::vector<Transform*> GetAllChildTransforms(const Transform* transform);
  // Destroys the object of every direct child (a snapshot taken first): at the end of the frame
  // while a game runs and `immediate` is false, at once otherwise.
  static void DestroyChildren(Transform* transform, bool immediate);

  // |world z of the transform − world z of the camera|.
  static float GetZDistanceFromCamera(const Transform* transform, const Camera* camera);
  // The camera's screen pixels of the transform's world position; z is its depth in front of the
  // camera in world units.
  static Vector3 ScreenPosition(const Transform* transform, const Camera* camera);
  static Vector3 LocalToWorldPosition(const Transform* transform, Vector3 localPoint);
  static Vector3 WorldToLocalPosition(const Transform* transform, Vector3 worldPoint);
};

}  // namespace carom
