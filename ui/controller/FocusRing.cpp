/*
 * Builds a hidden ring image on the root canvas object and lays it around the input system's
 * selected element. addTo() makes the image and keeps a reference to it in the component, and
 * lateUpdate() then decides afresh at each call whether it shows and where. Nothing has to report
 * a change of selection, because the selection is read from the input system each time.
 */
#include "ui/controller/FocusRing.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Selectable.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

FocusRing* FocusRing::addTo(GameObject& canvasRoot) {
  auto* focus = canvasRoot.addComponent<FocusRing>();
  RectTransform* frame = RectTransform::create("FocusRing", canvasRoot.transform());
  // Anchors and pivot at the lower left make the anchored position that of the ring's own corner,
  // which is what lateUpdate() computes.
  frame->anchorMin = frame->anchorMax = {0.0f, 0.0f};
  frame->pivot = {0.0f, 0.0f};
  Image* image = frame->gameObject()->addComponent<Image>();
  image->sprite = PanelStyle::vectorSprite("ui_focus_ring");
  image->raycastTarget = false;
  focus->ring = Ref<Image>(image);
  // Only the image's object is switched off. The component sits on the canvas object, so it can
  // switch the ring on again.
  frame->gameObject()->setActive(false);
  return focus;
}

void FocusRing::lateUpdate() {
  Image* image = ring.get();
  if (image == nullptr) return;
  const InputSystem* input = InputSystem::current();
  const GameObject* selected = input ? input->currentSelectedGameObject() : nullptr;
  const Selectable* selectable = selected ? selected->getComponent<Selectable>() : nullptr;
  const RectTransform* target = selected ? selected->getComponent<RectTransform>() : nullptr;
  RectTransform* frame = image->gameObject()->getComponent<RectTransform>();
  const Canvas* canvas = frame->canvas();
  const bool shown = selectable && target && canvas && selectable->isActiveAndEnabled() && selectable->isInteractable();
  if (image->gameObject()->activeSelf() != shown) image->gameObject()->setActive(shown);
  if (!shown) return;
  // Screen pixels divided by the scale factor give canvas units. At scale 2, an element at x 100
  // and 200 wide gets a ring at 50 - 14 = 36 with a width of 100 + 28 = 128. A factor of zero or
  // less counts as 1, so the division holds.
  const float scale = canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
  const Rect onScreen = target->screenRect();
  frame->setAnchoredPosition({onScreen.x / scale - kMargin, onScreen.y / scale - kMargin});
  frame->sizeDelta = {onScreen.width / scale + 2 * kMargin, onScreen.height / scale + 2 * kMargin};
  // Repeated while the ring shows, since a sibling added later would otherwise be drawn over it.
  frame->transform()->setAsLastSibling();
}

}  // namespace carom
