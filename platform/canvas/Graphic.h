#pragma once

#include <memory>

#include "platform/canvas/CanvasPaint.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/render/Material.h"
#include "platform/render/Rgba.h"

namespace carom {

// Base of what a canvas draws: a colour, an optional material (its "_Alpha", "_Color" and
// "_Strength" apply), and whether pointer presses can hit it. Selectables tint it through
// stateTint so the graphic's own colour stays as the game set it.
class Graphic : public Component {
 public:
  Rgba color = Rgba::white();
  bool raycastTarget = true;
  std::shared_ptr<Material> material;
  Rgba stateTint = Rgba::white();

  RectTransform* rectTransform() const;
  // The colour to draw with: colour, state tint and material combined.
  Rgba drawColor() const;

  virtual void paint(CanvasPaint& paint) = 0;
  // True when the screen point lies on this graphic.
  virtual bool hitTest(Vector2 screen) const;

  // What layout groups use when the graphic has no layout element (0 = none).
  virtual float preferredWidth() const { return 0; }
  virtual float preferredHeight() const { return 0; }

 protected:
  void awake() override;
};

}  // namespace carom
