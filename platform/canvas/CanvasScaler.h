#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

// Scales a canvas so a layout made for the reference resolution fits the screen. With
// matchWidthOrHeight 0 the width decides, 1 the height, between them a logarithmic blend; Expand
// keeps the whole reference area on screen whatever the window's shape.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;  // ConstantPixelSize only

  float scaleFor(int screenWidth, int screenHeight) const;
};

}  // namespace carom
