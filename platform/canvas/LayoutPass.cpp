/*
 * Lays out a canvas subtree in two stages: LayoutPlan::collect lists the elements that have a
 * group or a fitter, parents before children, and LayoutPlan::run visits that list. At each step
 * the fitter resizes the element first, then a hash of everything the group depends on is compared
 * with the one stored on the group, and the group is arranged if they differ or the caller forces
 * it. The sizes that feed both come from sizesOf. Component kinds are looked up through a table
 * filled once per class, which replaces repeated dynamic casts in these walks.
 */
#include "platform/canvas/LayoutPass.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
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

// Each value is mixed in by xor and then multiply, so the order of the values counts: the same
// children in another order give another hash.
struct Hash {
  std::uint64_t value = 1469598103934665603ull;
  void add(std::uint64_t v) {
    value ^= v;
    value *= 1099511628211ull;
  }
  // Hashes the bit pattern, not the number: 0.0 and -0.0 differ, which costs one extra arrangement
  // at most.
  void add(float f) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
};

// Where a component of one class lands as each part the layout reads (kNoMatch when it is not
// that part); the answer depends only on the class, so it is worked out once per class.
struct LayoutRole {
  std::ptrdiff_t rect = CastTable::kNoMatch;
  std::ptrdiff_t group = CastTable::kNoMatch;
  std::ptrdiff_t fitter = CastTable::kNoMatch;
  std::ptrdiff_t element = CastTable::kNoMatch;
  std::ptrdiff_t graphic = CastTable::kNoMatch;
};

// The distance in bytes from the Component part of an object to its T part. It can be nonzero, or
// even negative, when a class has several bases, so the pointer cannot simply be reinterpreted.
template <class T>
std::ptrdiff_t offsetAs(Component* component) {
  T* cast = dynamic_cast<T*>(component);
  return cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : CastTable::kNoMatch;
}

// The offset must come from roleOf for this same component; nothing here checks the type again.
template <class T>
T* as(Component* component, std::ptrdiff_t offset) {
  return offset == CastTable::kNoMatch ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}

// Looks the class up by the address of its type_info and does the five casts only the first time a
// class is met. The tables are shared by all callers without a lock, so calls must stay on one
// thread. The result is a copy because a later push_back may move the stored roles.
LayoutRole roleOf(Component* component) {
  static CastTable roleIndex;
  static std::vector<LayoutRole> roles;
  const std::type_info* type = &typeid(*component);
  if (const std::ptrdiff_t* index = roleIndex.find(type)) return roles[static_cast<std::size_t>(*index)];
  roles.push_back({offsetAs<RectTransform>(component), offsetAs<LayoutGroup>(component),
                   offsetAs<ContentSizeFitter>(component), offsetAs<LayoutElement>(component),
                   offsetAs<Graphic>(component)});
  // The table holds the position in roles, so this must follow the push_back: the first class met
  // gets 0, the second 1.
  roleIndex.remember(type, static_cast<std::ptrdiff_t>(roles.size() - 1));
  return roles.back();
}

// The first of each part on an object, found in one walk of its components.
struct LayoutParts {
  RectTransform* rect = nullptr;
  LayoutGroup* group = nullptr;
  ContentSizeFitter* fitter = nullptr;
};

// Disabled components are listed too. Whether they are enabled is asked when a step runs, so
// switching one on or off needs no new plan.
LayoutParts partsOf(const GameObject& object) {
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

// The sizes a layout reads of an element along the axes first..last, from one look at its
// components: an enabled layout element's settings first, then an enabled group's, then its
// enabled graphics'.
struct ElementSizes {
  float min[2] = {0, 0};
  float preferred[2] = {0, 0};
  float flexible[2] = {0, 0};
};

// Works out only the axes asked for. A negative element setting means unset and leaves the next
// source to decide, and the preferred size never falls below the minimum. With a minimum of 50, no
// preferred width and a graphic that prefers 30, the preferred width is 50.
ElementSizes sizesOf(const RectTransform& rt, int first = 0, int last = 1) {
  const GameObject& object = *rt.gameObject();
  const LayoutElement* element = nullptr;
  const LayoutGroup* group = nullptr;
  bool elementSeen = false;
  bool groupSeen = false;
  bool graphics = false;
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Component* component = object.componentAt(i);
    const LayoutRole role = roleOf(component);
    // The first of each kind decides, enabled or not.
    if (!elementSeen && role.element != CastTable::kNoMatch) {
      elementSeen = true;
      element = as<LayoutElement>(component, role.element);
      // The seen flag stays set, so a disabled first element also hides any later one.
      if (!element->enabled()) element = nullptr;
    }
    if (!groupSeen && role.group != CastTable::kNoMatch) {
      groupSeen = true;
      group = as<LayoutGroup>(component, role.group);
      if (!group->enabled()) group = nullptr;
    }
    graphics = graphics || role.graphic != CastTable::kNoMatch;
  }
  ElementSizes sizes;
  for (int axis = first; axis <= last; ++axis) {
    if (element) {
      const float min = axis == 0 ? element->minWidth : element->minHeight;
      const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
      if (min >= 0) sizes.min[axis] = min;
      if (flexible >= 0) sizes.flexible[axis] = flexible;
      const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
      if (preferred >= 0) {
        // A preferred size of 60 with a minimum of 80 gives 80. The group and the graphics are
        // then not asked for this axis.
        sizes.preferred[axis] = std::max(preferred, sizes.min[axis]);
        continue;
      }
    }
    // A group supplies the preferred size only; minimum and flexible sizes come from the layout
    // element or stay 0.
    if (group) {
      sizes.preferred[axis] = std::max(group->preferredSize(axis), sizes.min[axis]);
      continue;
    }
    float size = sizes.min[axis];
    // The flag from the first walk spares objects without graphics a second one.
    for (std::size_t i = 0; graphics && i < object.componentCount(); ++i) {
      Component* component = object.componentAt(i);
      const auto* graphic = as<const Graphic>(component, roleOf(component).graphic);
      if (graphic && graphic->enabled())
        size = std::max(size, axis == 0 ? graphic->preferredWidth() : graphic->preferredHeight());
    }
    sizes.preferred[axis] = size;
  }
  return sizes;
}

// The group's layout children, as LayoutGroup::layoutChildren() lists them, found through the
// parts' roles rather than a component search each.
template <class Visit>
void eachLayoutChild(const LayoutGroup& group, Visit visit) {
  for (const Transform* t : group.transform()->children()) {
    const GameObject& object = *t->gameObject();
    // The child's own flag is enough during a pass, because run has already skipped groups that
    // are inactive in the hierarchy.
    if (!object.activeSelf()) continue;
    const RectTransform* rect = nullptr;
    const LayoutElement* element = nullptr;
    bool elementSeen = false;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
      Component* component = object.componentAt(i);
      const LayoutRole role = roleOf(component);
      if (!rect) rect = as<RectTransform>(component, role.rect);
      if (!elementSeen && role.element != CastTable::kNoMatch) {
        elementSeen = true;
        element = as<LayoutElement>(component, role.element);
      }
    }
    // A disabled layout element cannot exclude its child, whatever its ignoreLayout says.
    if (rect && !(element && element->enabled() && element->ignoreLayout)) visit(*rect);
  }
}

// Hashes the settings, the group's own size and its children in order. Child addresses make
// adding, removing or reordering children count as a change. A group with fixed cells stops there,
// so its children's sizes and positions do not trigger an arrangement.
std::uint64_t signature(const LayoutGroup& group, const RectTransform& rt) {
  Hash h;
  h.add(group.settingsHash());
  const Rect r = rt.rect();
  h.add(r.width);
  h.add(r.height);
  const bool sizes = group.dependsOnChildSizes();
  const bool layoutSizes = sizes && group.readsChildLayoutSizes();
  eachLayoutChild(group, [&](const RectTransform& child) {
    h.add(reinterpret_cast<std::uintptr_t>(&child));
    if (!sizes) return;
    if (layoutSizes) {
      const ElementSizes childSizes = sizesOf(child);
      for (int axis = 0; axis < 2; ++axis) {
        h.add(childSizes.preferred[axis]);
        h.add(childSizes.min[axis]);
        h.add(childSizes.flexible[axis]);
      }
    }
    h.add(child.sizeDelta.x);
    h.add(child.sizeDelta.y);
    // Positions are included so that a child moved by something else is put back in place on the
    // next pass.
    h.add(child.anchoredPosition().x);
    h.add(child.anchoredPosition().y);
  });
  return h.value;
}

void fit(RectTransform& rt, const ContentSizeFitter& fitter) {
  if (!fitter.enabled()) return;
  const ContentSizeFitter::FitMode modes[2] = {fitter.horizontalFit, fitter.verticalFit};
  // The width is set before the height is measured, so a preferred height that depends on the
  // width sees the new one.
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == ContentSizeFitter::FitMode::Unconstrained) continue;
    const float size = modes[axis] == ContentSizeFitter::FitMode::MinSize ? LayoutPass::minSize(rt, axis)
                                                                          : LayoutPass::preferredSize(rt, axis);
    rt.setSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
  }
}

}  // namespace

// Adds the element before its descendants, which gives the top-down order. A child without a
// RectTransform ends the walk there, and nothing below it is laid out by this plan. The steps keep
// plain pointers, so they may be used only while the structure stamp is unchanged.
void LayoutPlan::collect(RectTransform& rect) {
  const GameObject& object = *rect.gameObject();
  const LayoutParts parts = partsOf(object);
  if (parts.group || parts.fitter) steps_.push_back({&object, &rect, parts.group, parts.fitter});
  for (const Transform* child : rect.transform()->children()) {
    if (RectTransform* childRect = partsOf(*child->gameObject()).rect) collect(*childRect);
  }
}

void LayoutPlan::run(RectTransform& root, bool force) {
  if (!root.gameObject()->activeInHierarchy()) return;
  const std::uint64_t stamp = root.transform()->structureStamp();
  // A new plan has no root, so its first run collects. Later runs collect again for another root
  // or a changed stamp.
  if (&root != root_ || stamp != stamp_) {
    steps_.clear();
    collect(root);
    root_ = &root;
    stamp_ = stamp;
  }
  for (const Step& step : steps_) {
    // An inactive element, or one below an inactive one, is not laid out; the root counts as
    // active once it is.
    if (step.rect != &root && !step.object->activeInHierarchy()) continue;
    // The fitter must come before the signature, which includes the size it sets.
    if (step.fitter) fit(*step.rect, *step.fitter);
    LayoutGroup* group = step.group;
    if (!group || !group->enabled()) continue;
    const std::uint64_t now = signature(*group, *step.rect);
    if (force || now != group->arrangedSignature) {
      group->arrange();
      // Arranging moves the children, which the signature includes: take it afresh.
      group->arrangedSignature = signature(*group, *step.rect);
    }
  }
}

// The plan is thrown away, so each call walks the subtree, but unchanged groups are still skipped
// because their signatures live on the groups.
void LayoutPass::run(RectTransform& root, bool force) {
  LayoutPlan plan;
  plan.run(root, force);
}

float LayoutPass::minSize(const RectTransform& rt, int axis) { return sizesOf(rt, axis, axis).min[axis]; }

float LayoutPass::preferredSize(const RectTransform& rt, int axis) {
  return sizesOf(rt, axis, axis).preferred[axis];
}

float LayoutPass::flexibleSize(const RectTransform& rt, int axis) {
  return sizesOf(rt, axis, axis).flexible[axis];
}

// Climbs to the topmost RectTransform in the unbroken chain of parents, since a change here can
// alter the sizes its ancestors ask for. Forcing skips the signature comparison, not the checks
// for inactive or disabled parts.
void LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform* element) {
  if (!element) return;
  RectTransform* root = element;
  while (RectTransform* parent = root->parentRect()) root = parent;
  LayoutPass::run(*root, true);
}

}  // namespace carom
