#include "platform/canvas/LayoutPass.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"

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

void fit(RectTransform& rt) {
  const ContentSizeFitter* fitter = rt.gameObject()->getComponent<ContentSizeFitter>();
  if (!fitter || !fitter->enabled()) return;
  const ContentSizeFitter::FitMode modes[2] = {fitter->horizontalFit, fitter->verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == ContentSizeFitter::FitMode::Unconstrained) continue;
    const float size = modes[axis] == ContentSizeFitter::FitMode::MinSize ? LayoutPass::minSize(rt, axis)
                                                                          : LayoutPass::preferredSize(rt, axis);
    rt.setSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
  }
}

void visit(RectTransform& rt, bool force) {
  GameObject* object = rt.gameObject();
  if (!object->activeInHierarchy()) return;
  // One walk over the components instead of a lookup per kind.
  LayoutGroup* group = nullptr;
  bool fits = false;
  for (std::size_t i = 0; i < object->componentCount(); ++i) {
    Component* component = object->componentAt(i);
    if (!group) group = fastCast<LayoutGroup>(component);
    fits = fits || fastCast<ContentSizeFitter>(component) != nullptr;
  }
  if (fits) fit(rt);
  if (group && group->enabled()) {
    const std::uint64_t now = signature(*group, rt);
    if (force || now != group->arrangedSignature) {
      group->arrange();
      // Arranging moves the children, which the signature includes: take it afresh.
      group->arrangedSignature = signature(*group, rt);
    }
  }
  for (const Transform* child : rt.transform()->children()) {
    if (RectTransform* childRect = child->gameObject()->getComponent<RectTransform>()) visit(*childRect, force);
  }
}

}  // namespace

void LayoutPass::run(RectTransform& root, bool force) { visit(root, force); }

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
