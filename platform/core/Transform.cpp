/*
 * Stores only the local pose and derives world values on demand by walking the parent chain, so
 * moving a parent needs no update of its children. World setters convert back through the parent's
 * inverse matrix or summed rotation. Changes to the tree keep parent_ and children_ in step, stamp
 * the ancestors, and pass reparenting and root order on to World.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/HierarchyRevision.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Guards against axes scaled to about 0, which have no inverse: the result collapses to 0 instead
// of becoming infinite.
float divideOrZero(float value, float by) { return std::fabs(by) > 1e-12f ? value / by : 0.0f; }

}  // namespace

// Without frame callbacks a transform is never queued for start and is passed over by World's
// application broadcasts.
Transform::Transform() { frameCallbacks_ = false; }

// The result applies `inner` first and this one second, so the parent's matrix goes on the left:
// parent.then(child).
Transform::Affine Transform::Affine::then(const Affine& inner) const {
  Affine r;
  r.a = a * inner.a + c * inner.b;
  r.b = b * inner.a + d * inner.b;
  r.c = a * inner.c + c * inner.d;
  r.d = b * inner.c + d * inner.d;
  r.tx = a * inner.tx + c * inner.ty + tx;
  r.ty = b * inner.tx + d * inner.ty + ty;
  r.zScale = zScale * inner.zScale;
  r.tz = zScale * inner.tz + tz;
  return r;
}

// With scale 2 and tx 6 the inverse has scale 0.5 and tx -3, so world 10 maps back to 0.5 * 10 - 3
// = 2.
Transform::Affine Transform::Affine::inverse() const {
  Affine r;
  const float det = a * d - b * c;
  // A flattened plane cannot be undone; the all-zero matrix sends each point to the origin, depth
  // included.
  if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0, 0, 0};
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.zScale = divideOrZero(1.0f, zScale);
  r.tz = -tz * r.zScale;
  return r;
}

Transform::Affine Transform::localMatrix() const {
  const float radians = localRotation_ * kRadiansPerDegree;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  Affine m;
  // (a, b) is where the local x axis lands and (c, d) the local y axis. Scale is applied before
  // rotation: at 90 degrees with x scale 2, (1, 0) becomes about (0, 2).
  m.a = cosine * localScale_.x;
  m.b = sine * localScale_.x;
  m.c = -sine * localScale_.y;
  m.d = cosine * localScale_.y;
  m.tx = localPosition_.x;
  m.ty = localPosition_.y;
  m.zScale = localScale_.z;
  m.tz = localPosition_.z;
  return m;
}

Transform::Affine Transform::worldMatrix() const {
  Affine m = localMatrix();
  // Climbs from this transform to the root, putting each ancestor's matrix outside what has been
  // gathered so far.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix().then(m);
  return m;
}

// Only the parent's matrix is applied: an object's own rotation and scale do not move its origin.
Vector3 Transform::position() const { return parent_ ? parent_->worldMatrix().apply(localPosition_) : localPosition_; }

void Transform::setPosition(Vector3 position) {
  localPosition_ = parent_ ? parent_->worldMatrix().inverse().apply(position) : position;
}

float Transform::rotation() const {
  // Angles are summed and not wrapped, so 270 under a parent at 180 reads as 450.
  float degrees = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) degrees += p->localRotation_;
  return degrees;
}

void Transform::setRotation(float degrees) { localRotation_ = parent_ ? degrees - parent_->rotation() : degrees; }

Vector3 Transform::lossyScale() const {
  Vector3 scale = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) scale = Vector3::scale(scale, p->localScale_);
  return scale;
}

void Transform::setLocalPositionAndRotation(Vector3 position, float degrees) {
  localPosition_ = position;
  localRotation_ = degrees;
}

void Transform::setPositionAndRotation(Vector3 position, float degrees) {
  // The order is free, since both setters depend only on the parent's pose.
  setPosition(position);
  setRotation(degrees);
}

Vector2 Transform::up() const {
  const float radians = rotation() * kRadiansPerDegree;
  return {-std::sin(radians), std::cos(radians)};
}

Vector2 Transform::right() const {
  const float radians = rotation() * kRadiansPerDegree;
  return {std::cos(radians), std::sin(radians)};
}

Vector3 Transform::transformPoint(Vector3 local) const { return worldMatrix().apply(local); }
Vector3 Transform::inverseTransformPoint(Vector3 world) const { return worldMatrix().inverse().apply(world); }

// Rotates by the summed angle and leaves scale out, so the length is kept.
Vector2 Transform::transformDirection(Vector2 local) const {
  const float radians = rotation() * kRadiansPerDegree;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  return {cosine * local.x - sine * local.y, sine * local.x + cosine * local.y};
}

Vector2 Transform::inverseTransformDirection(Vector2 world) const {
  const float radians = -rotation() * kRadiansPerDegree;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  return {cosine * world.x - sine * world.y, sine * world.x + cosine * world.y};
}

// applyLinear skips tx and ty, because an offset has no position.
Vector2 Transform::transformVector(Vector2 local) const { return worldMatrix().applyLinear(local); }
Vector2 Transform::inverseTransformVector(Vector2 world) const { return worldMatrix().inverse().applyLinear(world); }

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  // Setting the same parent again only moves the object to the end of its siblings; for a root it
  // does nothing.
  if (parent == parent_) {
    if (parent) setAsLastSibling();
    return;
  }
  // isChildOf also returns true for the object itself, so self-parenting is refused here as well.
  // A cycle would make the upward walks endless.
  if (parent && parent->isChildOf(this)) {
    Log::error("[Transform] cannot move '" + gameObject()->name() + "' under its own descendant '" +
                   parent->gameObject()->name() + "'",
               gameObject());
    return;
  }
  // The world pose must be read before parent_ changes, as it is computed through the old chain.
  const Vector3 worldPosition = position();
  const float worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  if (parent_) {
    std::erase(parent_->children_, this);
    // Stamps the old ancestors; the call after relinking stamps this object and the new ones.
    parent_->noteStructureChange();
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  HierarchyRevision::changed();
  noteStructureChange();
  if (worldPositionStays) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    // World scale 2 under a parent of scale 4 gives local 0.5.
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    localScale_ = {divideOrZero(worldScale.x, parentScale.x), divideOrZero(worldScale.y, parentScale.y),
                   divideOrZero(worldScale.z, parentScale.z)};
  }
  // Comes last because it may run onEnable or onDisable, which should see the finished link and
  // pose.
  World::get().onReparented(*gameObject());
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::isChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

// Searches direct children only at each level: "panel/button" looks for "panel" here, then
// "button" inside it. When several siblings share the name, the next is tried if the rest of the
// path is not found below the first.
Transform* Transform::find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject()->name() != head) continue;
    if (slash == std::string_view::npos) return child;
    if (Transform* found = child->find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::siblingIndex() const {
  if (!parent_) return World::get().rootSiblingIndex(*gameObject());
  const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) {
    World::get().setRootSiblingIndex(*gameObject(), index);
    return;
  }
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C.
  // Out-of-range values go to the nearest end.
  const auto clamped = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(siblings.size()));
  siblings.insert(siblings.begin() + clamped, this);
  parent_->noteStructureChange();
}

void Transform::noteStructureChange() {
  // One counter serves all transforms, so a new stamp differs from each stamp given before, in
  // whichever tree.
  static std::uint64_t lastStamp = 0;
  const std::uint64_t stamp = ++lastStamp;
  for (Transform* t = this; t; t = t->parent_) t->structureStamp_ = stamp;
}

void Transform::setAsLastSibling() {
  // Both values lie past the last slot on purpose; the child list clamps, and the root search ends
  // at the back.
  setSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : INT32_MAX);
}

}  // namespace carom
