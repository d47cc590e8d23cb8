#pragma once

#include "platform/canvas/Graphic.h"
#include "platform/render/Sprite.h"

namespace carom {

// A sprite (vector or bitmap) stretched over the element's rectangle, or a plain rectangle of
// its colour when it has none. Filled images show only fillAmount of the picture: cut along x or
// y from fillOrigin (0 left/bottom, 1 right/top), or swept round the centre from fillOrigin
// (0 bottom, 1 right, 2 top, 3 left), clockwise unless told otherwise.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Shows the sprite at its own aspect ratio, centred in the rectangle.
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void setFillAmount(float amount);

  void paint(CanvasPaint& paint) override;
  float preferredWidth() const override { return sprite.empty() ? 0 : sprite.pixelSize.x; }
  float preferredHeight() const override { return sprite.empty() ? 0 : sprite.pixelSize.y; }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace carom
