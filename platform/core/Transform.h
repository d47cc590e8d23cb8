#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

// Position (x, y and depth z), rotation about z in degrees and scale of an object, relative to
// its parent, plus the parent and the children in sibling order. Every GameObject has exactly one.
class Transform : public Component {
 public:
  Transform();

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 position) { localPosition_ = position; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 scale) { localScale_ = scale; }

  // World pose.
  Vector3 position() const;
  void setPosition(Vector3 position);
  float rotation() const;
  void setRotation(float degrees);
  // The product of the scales up the chain (shear from rotated non-uniform parents is dropped).
  Vector3 lossyScale() const;
  void setLocalPositionAndRotation(Vector3 position, float degrees);
  void setPositionAndRotation(Vector3 position, float degrees);
  void translate(Vector3 worldOffset) { setPosition(position() + worldOffset); }
  void rotate(float degrees) { localRotation_ += degrees; }

  // The object's axes in world space (unit length).
  Vector2 up() const;
  Vector2 right() const;

  // Local and world conversions: points take position, rotation and scale; directions only
  // rotation; vectors rotation and scale.
  Vector3 transformPoint(Vector3 local) const;
  Vector3 inverseTransformPoint(Vector3 world) const;
  Vector2 transformDirection(Vector2 local) const;
  Vector2 inverseTransformDirection(Vector2 world) const;
  Vector2 transformVector(Vector2 local) const;
  Vector2 inverseTransformVector(Vector2 world) const;

  Transform* parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: to the root of its scene), as the last child.
  // With worldPositionStays the world pose is kept, else the local one. Refuses (with a log line)
  // to make an object its own ancestor.
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  // True when this is `ancestor` or lies below it.
  bool isChildOf(const Transform* ancestor) const;

  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  // A descendant by name or by a path of names ("panel/button").
  Transform* find(std::string_view path) const;

  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();

  // Changes whenever an object is added, removed or reordered below (or at) this one, or gains or
  // loses a component: what a subtree's cached walk is checked against.
  std::uint64_t structureStamp() const { return structureStamp_; }

 private:
  friend class World;
  // Stamps this transform and its ancestors with a new structure stamp.
  void noteStructureChange();

  // Maps local points to world points in the plane, and depth separately.
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float zScale = 1, tz = 0;
    Vector3 apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, zScale * p.z + tz}; }
    Vector2 applyLinear(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine then(const Affine& inner) const;
    Affine inverse() const;
  };
  Affine localMatrix() const;
  Affine worldMatrix() const;

  Vector3 localPosition_;
  float localRotation_ = 0;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t structureStamp_ = 0;
};

}  // namespace carom
