/*
 * Looks up named properties in three separate maps, one per type, so one name can hold a float, a
 * colour and a vector at once, and a getter sees only its own type.
 */
#include "platform/render/Material.h"

namespace carom {

float Material::getFloat(std::string_view property, float fallback) const {
  const auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

Rgba Material::getColor(std::string_view property, const Rgba& fallback) const {
  const auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

Material::Vector4 Material::getVector(std::string_view property, const Vector4& fallback) const {
  const auto it = vectors_.find(property);
  return it == vectors_.end() ? fallback : it->second;
}

bool Material::hasProperty(std::string_view property) const {
  return floats_.contains(property) || colors_.contains(property) || vectors_.contains(property);
}

Rgba Material::modulation() const {
  const float strength = getFloat(kStrength, 1.0f);
  Rgba colour = Rgba::lerp(Rgba::white(), getColor(kColor), strength);
  // Applied after the blend towards the colour, so a low strength does not weaken the fade.
  colour.a *= getFloat(kAlpha, 1.0f);
  return colour;
}

}  // namespace carom
