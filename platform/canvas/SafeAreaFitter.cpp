/*
 * Turns the safe area's pixels into anchor fractions, so that zero offsets place the element
 * exactly on it.
 */
#include "platform/canvas/SafeAreaFitter.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace carom {

void SafeAreaFitter::fit() {
  RectTransform* rt = gameObject()->getComponent<RectTransform>();
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  if (!rt || w <= 0 || h <= 0) return;
  const ScreenRect safe = Screen::safeArea();
  // On a screen 1000 wide, a safe area from 50 to 950 gives anchors 0.05 and 0.95.
  rt->anchorMin = {safe.x / w, safe.y / h};
  rt->anchorMax = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
  rt->sizeDelta = {0, 0};
  rt->setAnchoredPosition({0, 0});
}

}  // namespace carom
