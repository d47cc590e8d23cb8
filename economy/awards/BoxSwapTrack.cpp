/*
 * Changes the box sprite only when the driver's time crosses the opening moment, in either
 * direction.
 */
#include "economy/awards/BoxSwapTrack.h"

#include "platform/canvas/Image.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

void BoxSwapTrack::moveToTime(float time) {
  const int open = time >= swapAt ? 1 : 0;
  if (open == shown_) return;
  Image* image = box.get();
  if (image == nullptr) return;
  shown_ = open;
  image->sprite = PanelStyle::vectorSprite(open ? openBoxAsset : closedBoxAsset);
}

void BoxSwapTrack::refresh() {
  // -1 matches neither state, so moveToTime sets the closed art even if closed art was showing.
  shown_ = -1;
  moveToTime(0.0f);
}

}  // namespace carom
