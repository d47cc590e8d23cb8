/*
 * Turns a property name into a getter and a setter bound to one object's component. Binding tries
 * the known names in turn, and a name whose component is absent falls through to the empty result
 * at the end. The closures keep raw pointers found at binding, so they must not be called once the
 * object or that component is gone.
 */
#include "platform/animation/AnimatedProperty.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace carom {
namespace {

// The reference points into the caller's vector, so assigning to it changes that vector. Any
// letter other than x and y selects z, so callers pass only letters that suffixed has accepted.
float& component(Vector3& v, char axis) { return axis == 'x' ? v.x : axis == 'y' ? v.y : v.z; }
float& component(Vector2& v, char axis) { return axis == 'x' ? v.x : v.y; }
float& channel(Rgba& c, char name) { return name == 'r' ? c.r : name == 'g' ? c.g : name == 'b' ? c.b : c.a; }

// Accepts exactly the stem, a dot and one letter from `axes`: "localScale.y" has 12 characters, 10
// of stem plus 2, and yields 'y'. The length test comes first and keeps the index of the dot in
// range. `axis` is meaningful only when the result is true.
bool suffixed(std::string_view property, std::string_view stem, std::string_view axes, char& axis) {
  if (property.size() != stem.size() + 2 || !property.starts_with(stem) || property[stem.size()] != '.') return false;
  axis = property.back();
  return axes.find(axis) != std::string_view::npos;
}

}  // namespace

std::optional<AnimatedProperty> AnimatedProperty::bind(GameObject& object, std::string_view property) {
  Transform* t = object.transform();
  char axis = 0;
  if (suffixed(property, "localPosition", "xyz", axis)) {
    return AnimatedProperty{[t, axis] {
                              Vector3 p = t->localPosition();
                              return component(p, axis);
                            },
                            [t, axis](float v) {
                              // The position is read afresh on each write, so separate curves on
                              // x, y and z keep one another's values.
                              Vector3 p = t->localPosition();
                              component(p, axis) = v;
                              t->setLocalPosition(p);
                            }};
  }
  if (suffixed(property, "localScale", "xyz", axis)) {
    return AnimatedProperty{[t, axis] {
                              Vector3 s = t->localScale();
                              return component(s, axis);
                            },
                            [t, axis](float v) {
                              Vector3 s = t->localScale();
                              component(s, axis) = v;
                              t->setLocalScale(s);
                            }};
  }
  if (property == "localRotation") {
    return AnimatedProperty{[t] { return t->localRotation(); }, [t](float v) { t->setLocalRotation(v); }};
  }
  if (property == "active") {
    GameObject* o = &object;
    return AnimatedProperty{[o] { return o->activeSelf() ? 1.0f : 0.0f; }, [o](float v) { o->setActive(v >= 0.5f); }};
  }
  if (RectTransform* rt = object.getComponent<RectTransform>()) {
    if (suffixed(property, "anchoredPosition", "xy", axis)) {
      return AnimatedProperty{[rt, axis] {
                                Vector2 p = rt->anchoredPosition();
                                return component(p, axis);
                              },
                              [rt, axis](float v) {
                                Vector2 p = rt->anchoredPosition();
                                component(p, axis) = v;
                                rt->setAnchoredPosition(p);
                              }};
    }
    if (suffixed(property, "sizeDelta", "xy", axis)) {
      // sizeDelta is a plain field, so the reference reaches into the component itself and nothing
      // has to be written back.
      return AnimatedProperty{[rt, axis] { return component(rt->sizeDelta, axis); },
                              [rt, axis](float v) { component(rt->sizeDelta, axis) = v; }};
    }
  }
  if (suffixed(property, "color", "rgba", axis)) {
    // The graphic is tried first: on an object that also has a sprite renderer, only the graphic's
    // colour is animated.
    if (Graphic* g = object.getComponent<Graphic>()) {
      return AnimatedProperty{[g, axis] { return channel(g->color, axis); },
                              [g, axis](float v) { channel(g->color, axis) = v; }};
    }
    if (SpriteRenderer* s = object.getComponent<SpriteRenderer>()) {
      return AnimatedProperty{[s, axis] { return channel(s->color, axis); },
                              [s, axis](float v) { channel(s->color, axis) = v; }};
    }
  }
  if (property == "alpha") {
    if (CanvasGroup* g = object.getComponent<CanvasGroup>()) {
      return AnimatedProperty{[g] { return g->alpha; }, [g](float v) { g->alpha = v; }};
    }
  }
  if (property == "fillAmount") {
    if (Image* image = object.getComponent<Image>()) {
      return AnimatedProperty{[image] { return image->fillAmount(); }, [image](float v) { image->setFillAmount(v); }};
    }
  }
  return std::nullopt;
}

}  // namespace carom
