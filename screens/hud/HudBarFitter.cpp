/*
 * Each late update gathers the screen size, camera size and safe area into a Shape and refits only
 * when it differs from the last one fitted. The fit turns the gap between field and screen edge
 * into a scale, then widens the bar to make up for it. playfield, edge and drawnHeight are not
 * compared, so set them before the first fit.
 */
#include "screens/hud/HudBarFitter.h"

#include <algorithm>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "playfield/camera/GameCamera.h"

namespace carom {

float HudBarFitter::scaleForRoom(float roomPixels, float canvasScale) const {
  if (drawnHeight <= 0.0f || canvasScale <= 0.0f) return 1.0f;
  // A height of 200 at canvas scale 2 draws 400 pixels: 300 of room gives 0.75, while 100 gives
  // 0.25, raised to 0.3.
  return std::clamp(roomPixels / (drawnHeight * canvasScale), kSmallestScale, 1.0f);
}

bool HudBarFitter::currentShape(Shape& shape) const {
  const auto* bar = gameObject()->getComponent<RectTransform>();
  const RectTransform* parent = bar ? bar->parentRect() : nullptr;
  const Camera* eye = GameCamera::camera();
  if (parent == nullptr || eye == nullptr || playfield.empty()) return false;
  shape = {Screen::width(), Screen::height(), eye->orthographicSize, parent->screenRect()};
  return true;
}

// Layout only changes with the shape, so most frames cost one comparison.
void HudBarFitter::lateUpdate() {
  Shape shape;
  if (currentShape(shape) && !(shape == fitted_)) fit(shape);
}

void HudBarFitter::fit(const Shape& shape) {
  auto* bar = gameObject()->getComponent<RectTransform>();
  const Canvas* canvas = bar ? bar->canvas() : nullptr;
  if (canvas == nullptr) return;
  // Recorded only once a canvas is found, so a bar without one tries again next frame.
  fitted_ = shape;
  const Camera* eye = GameCamera::camera();
  const float fieldEdge = eye->worldToScreenPoint({0.0f, edge > 0.5f ? playfield.top : playfield.bottom, 0.0f}).y;
  const float room = edge > 0.5f ? shape.safeArea.yMax() - fieldEdge : fieldEdge - shape.safeArea.yMin();
  const float scale = scaleForRoom(room, canvas->scaleFactor());
  transform()->setLocalScale({scale, scale, 1.0f});
  const float parentWidth = bar->parentRect()->rect().width;
  // At scale 0.8 a parent 1000 wide needs 250 extra, since 1250 times 0.8 is 1000 again.
  bar->sizeDelta.x = parentWidth / scale - parentWidth;
}

}  // namespace carom
