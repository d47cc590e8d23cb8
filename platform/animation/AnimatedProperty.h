#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace carom {

class GameObject;

// Reads and writes one animatable property of an object by name:
// "localPosition.x|y|z", "localScale.x|y|z", "localRotation" (degrees about z), "active"
// (on when 0.5 or more), "anchoredPosition.x|y", "sizeDelta.x|y", "color.r|g|b|a" (of a canvas
// graphic or a sprite renderer), "alpha" (of a canvas group), "fillAmount" (of an image).
struct AnimatedProperty {
  std::function<float()> get;
  std::function<void(float)> set;

  // Empty when the object lacks what the property needs or the name is unknown.
  static std::optional<AnimatedProperty> bind(GameObject& object, std::string_view property);
};

}  // namespace carom
