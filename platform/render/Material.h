#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Rgba.h"

namespace carom {

// Named float, colour and vector properties that renderers read. The renderer understands
// "_Alpha" (multiplies alpha), "_Color" (multiplies colour) and "_Strength" (how much of "_Color"
// applies, 1 by default); any other property is kept for whoever asks and otherwise ignored.
class Material {
 public:
  using Vector4 = std::array<float, 4>;

  static constexpr std::string_view kAlpha = "_Alpha";
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kStrength = "_Strength";

  explicit Material(std::string name = "Default") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  void setFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
  void setColor(std::string_view property, const Rgba& value) { colors_[std::string(property)] = value; }
  void setVector(std::string_view property, const Vector4& value) { vectors_[std::string(property)] = value; }

  // The stored value, or the fallback when the property was never set.
  float getFloat(std::string_view property, float fallback = 0.0f) const;
  Rgba getColor(std::string_view property, const Rgba& fallback = Rgba::white()) const;
  Vector4 getVector(std::string_view property, const Vector4& fallback = {0, 0, 0, 0}) const;
  bool hasProperty(std::string_view property) const;

  // The colour a renderer multiplies its own colour by.
  Rgba modulation() const;

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Rgba, std::less<>> colors_;
  std::map<std::string, Vector4, std::less<>> vectors_;
};

}  // namespace carom
