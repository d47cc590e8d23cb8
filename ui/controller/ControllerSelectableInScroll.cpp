/*
 * Shifts the enclosing scroll view's content when this entry becomes selected too close to a
 * screen edge. update() watches for the frame in which the selection arrives, and scrollIntoView()
 * measures the entry and moves the content. bootstrap() finds the ancestors on the first scroll
 * and keeps them.
 */
#include "ui/controller/ControllerSelectableInScroll.h"

#include "engine/logging/KDebug.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "ui/controller/ControllerSupportManager.h"

namespace carom {

bool ControllerSelectableInScroll::bootstrap() {
  if (bootstrapped_) return true;
  auto* scaler = gameObject()->getComponentInParent<CanvasScaler>();
  auto* scroll = gameObject()->getComponentInParent<ScrollRect>();
  if (!scaler || !scroll) {
    KDebug::LogError("[ControllerSelectableInScroll] " + gameObject()->name() + " has no enclosing " +
                         (scaler ? "scroll view" : "canvas scaler") + "; scrolling to it is off",
                     gameObject());
    // Disabling the component stops update(), so the error is not repeated with each new
    // selection.
    setEnabled(false);
    return false;
  }
  scaler_ = Ref<CanvasScaler>(scaler);
  content_ = scroll->content;
  rect_ = Ref<RectTransform>(gameObject()->getComponent<RectTransform>());
  bootstrapped_ = true;
  return true;
}

void ControllerSelectableInScroll::update() {
  const InputSystem* input = InputSystem::current();
  const bool selected = input && input->currentSelectedGameObject() == gameObject();
  const bool becameSelected = selected && !wasSelected_;
  // Recorded before the input check, so an entry selected by touch does not scroll later just
  // because the player turns to a controller.
  wasSelected_ = selected;
  if (!becameSelected) return;
  const ControllerSupportManager* manager = ControllerSupportManager::instance();
  if (manager && !manager->LastInputTypeIsTouchOrMouse()) scrollIntoView();
}

void ControllerSelectableInScroll::scrollIntoView() {
  if (!bootstrap()) return;
  RectTransform* rect = rect_.get();
  RectTransform* content = content_.get();
  if (!rect || !content || Screen::height() <= 0) return;
  // Brings the layout up to date before the entry is measured; a stale position would give a wrong
  // shift.
  if (Canvas* canvas = rect->canvas()) canvas->updateLayout();
  // The canvas is drawn in screen space, so the entry's viewport height is its screen height.
  const Rect bounds = rect->screenRect();
  // The entry's centre as a share of the screen height, 0 at the bottom and 1 at the top.
  const float fromBottom = (bounds.y + bounds.height / 2) / static_cast<float>(Screen::height());
  const float fromTop = 1.0f - fromBottom;
  const float referenceHeight = scaler_->referenceResolution.y;
  Vector2 position = content->anchoredPosition();
  // Only one edge is corrected per call, and the top goes first.
  if (fromTop < PercentMinFromTop) {
    // On a screen 1000 high, an entry at y 930 and 40 tall has its centre at 950, so fromTop is
    // 0.05. Against a minimum of 0.1 and a reference height of 1000, the content moves down 50
    // units.
    position.y -= (PercentMinFromTop - fromTop) * referenceHeight;
  } else if (fromBottom < PercentMinFromBottom) {
    position.y += (PercentMinFromBottom - fromBottom) * referenceHeight;
  }
  content->setAnchoredPosition(position);
}

}  // namespace carom
