/*
 * Searches, lists and destroys parts of a transform hierarchy, and converts positions between
 * world, local and screen space. The methods keep no state and accept null pointers, answering
 * with null, an empty list, zero or the unchanged point.
 */
#include "engine/math/TransformExtensions.h"

#include <cmath>

#include "platform/app/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace carom {

namespace {
void appendActiveDescendants(const Transform& transform, std::vector<Transform*>& out) {
  for (Transform* child : transform.children()) {
    // Skipping an inactive child skips its whole subtree as well.
    if (!child->gameObject()->activeInHierarchy()) continue;
    out.push_back(child);
    appendActiveDescendants(*child, out);
  }
}
}  // namespace

Transform* TransformExtensions::FindChildTransform(Transform* transform, std::string_view name) {
  if (!transform) return nullptr;
  if (transform->gameObject()->name() == name) return transform;
  for (Transform* child : transform->children()) {
    // A child's entire subtree is searched before its next sibling, so a deep match under the
    // first child wins over a direct second child. Inactive objects are searched too.
    if (Transform* found = FindChildTransform(child, name)) return found;
  }
  return nullptr;
}

std::vector<Transform*> TransformExtensions::GetImmediateChildTransforms(const Transform* transform) {
  return transform ? transform->children() : std::vector<Transform*>{};
}

std::vector<Transform*> TransformExtensions::GetAllChildTransforms(const Transform* transform) {
  std::vector<Transform*> found;
  if (transform) appendActiveDescendants(*transform, found);
  return found;
}

void TransformExtensions::DestroyChildren(Transform* transform, bool immediate) {
  if (!transform) return;
  // The copy keeps the loop independent of the parent's own list, which destruction may change.
  const std::vector<Transform*> children = transform->children();
  const bool atOnce = immediate || Game::current() == nullptr;
  for (Transform* child : children) {
    if (atOnce) {
      destroyImmediate(child->gameObject());
    } else {
      destroy(child->gameObject());
    }
  }
}

float TransformExtensions::GetZDistanceFromCamera(const Transform* transform, const Camera* camera) {
  // A missing argument gives 0, the same answer as equal depths.
  if (!transform || !camera) return 0.0f;
  return std::fabs(transform->position().z - camera->transform()->position().z);
}

Vector3 TransformExtensions::ScreenPosition(const Transform* transform, const Camera* camera) {
  if (!transform || !camera) return Vector3::zero();
  const Vector3 world = transform->position();
  Vector3 screen = camera->worldToScreenPoint(world);
  // Replaces the camera's z with a signed difference along world z: with the camera at -10, a
  // transform at 5 gives 15 and one at -12 gives -2.
  screen.z = world.z - camera->transform()->position().z;
  return screen;
}

Vector3 TransformExtensions::LocalToWorldPosition(const Transform* transform, Vector3 localPoint) {
  return transform ? transform->transformPoint(localPoint) : localPoint;
}

Vector3 TransformExtensions::WorldToLocalPosition(const Transform* transform, Vector3 worldPoint) {
  return transform ? transform->inverseTransformPoint(worldPoint) : worldPoint;
}

}  // namespace carom
