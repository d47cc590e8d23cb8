/*
 * Sets at each update whether the canvas scaler matches the window's width or its height.
 */
#include "editor/panels/EditorCanvasFit.h"

#include "platform/canvas/CanvasScaler.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace carom {

void EditorCanvasFit::update() {
  auto* scaler = gameObject()->getComponent<CanvasScaler>();
  // A height of 0 would divide by zero below.
  if (scaler == nullptr || Screen::height() <= 0) return;
  const float layoutAspect = scaler->referenceResolution.x / scaler->referenceResolution.y;
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  // 1 matches height, 0 width: a 1920 by 1080 window (1.78) over a 1080 by 1920 layout (0.56) gets
  // 1.
  scaler->matchWidthOrHeight = aspect > layoutAspect ? 1.0f : 0.0f;
}

}  // namespace carom
