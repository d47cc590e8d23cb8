/*
 * Copies the layout element's preferred height to the card's own rect in each late update and
 * picks the frame to match, so code that changes the height needs no call here.
 */
#include "screens/leveldetail/CardHeightFollower.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"

namespace carom {

void CardHeightFollower::lateUpdate() {
  const LayoutElement* element = layout.get();
  auto* rect = gameObject()->getComponent<RectTransform>();
  // A height of zero or less counts as not set and leaves card and frames alone.
  if (!element || !rect || element->preferredHeight <= 0) return;
  if (rect->sizeDelta.y != element->preferredHeight) rect->sizeDelta.y = element->preferredHeight;
  const bool tall = element->preferredHeight >= tallFrom;
  if (Image* frame = tallFrame.get()) frame->gameObject()->setActive(tall);
  if (Image* frame = shortFrame.get()) frame->gameObject()->setActive(!tall);
}

}  // namespace carom
