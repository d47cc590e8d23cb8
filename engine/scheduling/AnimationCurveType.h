#pragma once

#include <array>
#include <string_view>

namespace carom {

// The sixteen shared tween curves; the numbers are stable (configuration and scene data use them).
enum class AnimationCurveType {
  linear = 0,
  easeInEaseOut = 1,
  easeIn = 2,
  easeOut = 3,
  ring = 4,
  bounce = 5,
  overshoot = 6,
  UIPanelMoveIn = 7,
  UIScalePop = 8,
  UIScalePopIn = 9,
  UIScalePopInSmall = 10,
  UIScalePopOut = 11,
  UIScalePopDown = 12,
  mechanicalEaseInEaseOut = 13,
  mechanicalEaseIn = 14,
  mechanicalEaseOut = 15,
};

inline constexpr int kAnimationCurveTypeCount = 16;

// Names as they appear in the shared curve file, indexed by the enumeration's value.
inline constexpr std::array<std::string_view, kAnimationCurveTypeCount> kAnimationCurveTypeNames{
    "linear",
    "easeInEaseOut",
    "easeIn",
    "easeOut",
    "ring",
    "bounce",
    "overshoot",
    "UIPanelMoveIn",
    "UIScalePop",
    "UIScalePopIn",
    "UIScalePopInSmall",
    "UIScalePopOut",
    "UIScalePopDown",
    "mechanicalEaseInEaseOut",
    "mechanicalEaseIn",
    "mechanicalEaseOut",
};

}  // namespace carom
