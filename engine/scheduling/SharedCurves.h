#pragma once

#include <array>
#include <filesystem>
#include <string_view>

#include "engine/scheduling/AnimationCurveType.h"
#include "platform/animation/AnimationCurve.h"

namespace carom {

// The sixteen shared tween curves, authored as data: one JSON object naming each curve with its list
// of keys ({"time", "value", "in", "out"}). A curve that is missing or malformed is logged and stays
// linear, so a broken file never stops a tween.
class SharedCurves {
 public:
  using Curves = std::array<AnimationCurve, kAnimationCurveTypeCount>;

  static Curves parse(std::string_view json);
  static Curves read(const std::filesystem::path& file);
  // Every curve linear: the answer before the file is read, or when it cannot be.
  static Curves allLinear();
};

}  // namespace carom
