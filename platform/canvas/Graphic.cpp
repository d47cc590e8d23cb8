/*
 * Supplies what graphics share: a rectangle, a combined colour and a default hit test.
 */
#include "platform/canvas/Graphic.h"

#include "platform/core/GameObject.h"

namespace carom {

void Graphic::awake() {
  if (!gameObject()->getComponent<RectTransform>()) gameObject()->addComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return gameObject()->getComponent<RectTransform>(); }

Rgba Graphic::drawColor() const {
  const Rgba base = color * stateTint;
  return material ? base * material->modulation() : base;
}

// The point is converted to local space so it can be compared with the unrotated rectangle; a
// failed conversion counts as a miss.
bool Graphic::hitTest(Vector2 screen) const {
  const RectTransform* rt = rectTransform();
  Vector2 local;
  return rt && rt->screenPointToLocalPoint(screen, local) && rt->rect().contains(local);
}

}  // namespace carom
