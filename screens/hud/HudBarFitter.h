#pragma once

#include "platform/canvas/Rect.h"
#include "platform/core/Component.h"

namespace carom {

// The world heights a bar of the heads-up display keeps clear of: from the character's feet up to
// the top of the top row of blocks. Empty (bottom not below top) leaves the bars at full size.
struct PlayfieldSpan {
  float bottom = 0.0f;
  float top = 0.0f;
  bool empty() const { return !(bottom < top); }
};

// Shrinks a bar about its screen edge until it fits between that edge of the safe area and the
// playfield the gameplay camera shows, and widens it so the smaller bar still spans the screen.
// A tablet or a landscape window leaves less room above and below the field than a phone; the
// bar never grows past the canvas's own scale. Refits whenever the screen, the safe area or the
// camera's size changes.
class HudBarFitter : public Component {
 public:
  // However little room the camera leaves, a bar keeps this share of its size.
  static constexpr float kSmallestScale = 0.3f;

  PlayfieldSpan playfield;
  // 1 for a bar along the top of its parent, 0 along the bottom.
  float edge = 1.0f;
  // The bar's height as drawn, overhangs included, in its own units.
  float drawnHeight = 0.0f;

  // The bar's scale for its room: the screen pixels between its edge and the field.
  float scaleForRoom(float roomPixels, float canvasScale) const;

 protected:
  void lateUpdate() override;

 private:
  struct Shape {
    int width = 0;
    int height = 0;
    float orthographicSize = 0.0f;
    Rect safeArea;
    bool operator==(const Shape&) const = default;
  };
  bool currentShape(Shape& shape) const;
  void fit(const Shape& shape);
  Shape fitted_;
};

}  // namespace carom
