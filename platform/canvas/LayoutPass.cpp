#include "platform/canvas/LayoutPass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/CastTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {
namespace {

struct Hash {
  std::uint64_t value = 1469598103934665603ull;
  void add(std::uint64_t v) {
    value ^= v;
    value *= 1099511628211ull;
  }
  void add(float f) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
};

const LayoutElement* elementOf(const RectTransform& rt) {
  const LayoutElement* e = rt.gameObject()->getComponent<LayoutElement>();
  return e && e->enabled() ? e : nullptr;
}

const LayoutGroup* groupOf(const RectTransform& rt) {
  const LayoutGroup* g = rt.gameObject()->getComponent<LayoutGroup>();
  return g && g->enabled() ? g : nullptr;
}

std::uint64_t signature(const LayoutGroup& group, const RectTransform& rt) {
  Hash h;
  h.add(group.settingsHash());
  const Rect r = rt.rect();
  h.add(r.width);
  h.add(r.height);
  const bool sizes = group.dependsOnChildSizes();
  for (const RectTransform* child : group.layoutChildren()) {
    h.add(reinterpret_cast<std::uintptr_t>(child));
    if (!sizes) continue;
    for (int axis = 0; axis < 2; ++axis) {
      h.add(LayoutPass::preferredSize(*child, axis));
      h.add(LayoutPass::minSize(*child, axis));
      h.add(LayoutPass::flexibleSize(*child, axis));
    }
    h.add(child->sizeDelta.x);
    h.add(child->sizeDelta.y);
    h.add(child->anchoredPosition().x);
    h.add(child->anchoredPosition().y);
  }
  return h.value;
}

// Where a component of one class lands as each part the layout reads (kNoMatch when it is not
// that part); the answer depends only on the class, so it is worked out once per class.
struct LayoutRole {
  std::ptrdiff_t rect = CastTable::kNoMatch;
  std::ptrdiff_t group = CastTable::kNoMatch;
  std::ptrdiff_t fitter = CastTable::kNoMatch;
};

template <class T>
std::ptrdiff_t offsetAs(Component* component) {
  T* cast = dynamic_cast<T*>(component);
  return cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : CastTable::kNoMatch;
}

template <class T>
T* as(Component* component, std::ptrdiff_t offset) {
  return offset == CastTable::kNoMatch ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}

LayoutRole roleOf(Component* component) {
  static CastTable roleIndex;
  static std::vector<LayoutRole> roles;
  const std::type_info* type = &typeid(*component);
  if (const std::ptrdiff_t* index = roleIndex.find(type)) return roles[static_cast<std::size_t>(*index)];
  roles.push_back(
      {offsetAs<RectTransform>(component), offsetAs<LayoutGroup>(component), offsetAs<ContentSizeFitter>(component)});
  roleIndex.remember(type, static_cast<std::ptrdiff_t>(roles.size() - 1));
  return roles.back();
}

// The first of each part on an object, found in one walk of its components.
struct LayoutParts {
  RectTransform* rect = nullptr;
  LayoutGroup* group = nullptr;
  ContentSizeFitter* fitter = nullptr;
};

LayoutParts findLayoutParts(const GameObject& object) {
  LayoutParts parts;
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Component* component = object.componentAt(i);
    const LayoutRole role = roleOf(component);
    if (!parts.rect) parts.rect = as<RectTransform>(component, role.rect);
    if (!parts.group) parts.group = as<LayoutGroup>(component, role.group);
    if (!parts.fitter) parts.fitter = as<ContentSizeFitter>(component, role.fitter);
  }
  return parts;
}

// The parts last found on an object, with the components they were found among: while the
// object holds the same components, of the same classes, in the same order, its parts are the
// same. Every pass walks every element, so this saves asking each component its role anew.
struct LayoutPartsMemo {
  static constexpr std::size_t kMaxComponents = 8;
  static constexpr std::size_t kMaxObjects = 8192;
  std::size_t count = 0;
  std::array<const Component*, kMaxComponents> components{};
  std::array<const std::type_info*, kMaxComponents> types{};
  LayoutParts parts;
};

LayoutParts partsOf(const GameObject& object) {
  static std::unordered_map<const GameObject*, LayoutPartsMemo> memos;
  const std::size_t count = object.componentCount();
  if (count > LayoutPartsMemo::kMaxComponents) return findLayoutParts(object);
  if (memos.size() >= LayoutPartsMemo::kMaxObjects && !memos.contains(&object)) memos.clear();
  LayoutPartsMemo& memo = memos[&object];
  bool same = memo.count == count;
  for (std::size_t i = 0; same && i < count; ++i) {
    const Component* component = object.componentAt(i);
    same = memo.components[i] == component && memo.types[i] == &typeid(*component);
  }
  if (same) return memo.parts;
  memo.count = count;
  for (std::size_t i = 0; i < count; ++i) {
    memo.components[i] = object.componentAt(i);
    memo.types[i] = &typeid(*memo.components[i]);
  }
  memo.parts = findLayoutParts(object);
  return memo.parts;
}

void fit(RectTransform& rt, const ContentSizeFitter& fitter) {
  if (!fitter.enabled()) return;
  const ContentSizeFitter::FitMode modes[2] = {fitter.horizontalFit, fitter.verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == ContentSizeFitter::FitMode::Unconstrained) continue;
    const float size = modes[axis] == ContentSizeFitter::FitMode::MinSize ? LayoutPass::minSize(rt, axis)
                                                                          : LayoutPass::preferredSize(rt, axis);
    rt.setSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
  }
}

void visit(RectTransform& rt, const LayoutParts& parts, bool force) {
  if (parts.fitter) fit(rt, *parts.fitter);
  LayoutGroup* group = parts.group;
  if (group && group->enabled()) {
    const std::uint64_t now = signature(*group, rt);
    if (force || now != group->arrangedSignature) {
      group->arrange();
      // Arranging moves the children, which the signature includes: take it afresh.
      group->arrangedSignature = signature(*group, rt);
    }
  }
  for (const Transform* child : rt.transform()->children()) {
    const GameObject& object = *child->gameObject();
    if (!object.activeInHierarchy()) continue;
    const LayoutParts childParts = partsOf(object);
    if (childParts.rect) visit(*childParts.rect, childParts, force);
  }
}

}  // namespace

void LayoutPass::run(RectTransform& root, bool force) {
  if (!root.gameObject()->activeInHierarchy()) return;
  visit(root, partsOf(*root.gameObject()), force);
}

float LayoutPass::minSize(const RectTransform& rt, int axis) {
  if (const LayoutElement* e = elementOf(rt)) {
    const float v = axis == 0 ? e->minWidth : e->minHeight;
    if (v >= 0) return v;
  }
  return 0;
}

float LayoutPass::preferredSize(const RectTransform& rt, int axis) {
  if (const LayoutElement* e = elementOf(rt)) {
    const float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
    if (v >= 0) return std::max(v, minSize(rt, axis));
  }
  if (const LayoutGroup* g = groupOf(rt)) return std::max(g->preferredSize(axis), minSize(rt, axis));
  float size = minSize(rt, axis);
  const GameObject* object = rt.gameObject();
  for (std::size_t i = 0; i < object->componentCount(); ++i) {
    const auto* graphic = fastCast<const Graphic>(object->componentAt(i));
    if (graphic && graphic->enabled())
      size = std::max(size, axis == 0 ? graphic->preferredWidth() : graphic->preferredHeight());
  }
  return size;
}

float LayoutPass::flexibleSize(const RectTransform& rt, int axis) {
  if (const LayoutElement* e = elementOf(rt)) {
    const float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (v >= 0) return v;
  }
  return 0;
}

void LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform* element) {
  if (!element) return;
  RectTransform* root = element;
  while (RectTransform* parent = root->parentRect()) root = parent;
  LayoutPass::run(*root, true);
}

}  // namespace carom
