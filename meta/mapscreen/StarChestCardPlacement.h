#pragma once

#include <optional>
#include <vector>

#include "platform/canvas/Rect.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class RectTransform;

// Keeps the star chest's card off the map's buttons: each arrival of the map screen puts it at the
// first of its places that covers no button on screen (the least covered one when all do), and from
// then on it moves with the map as the player drags it, as if it were painted on the map.
class StarChestCardPlacement : public Component {
 public:
  // The card's slot, anchored at the centre of the screen.
  Ref<RectTransform> slot;
  // The card itself, whose screen rectangle must stay clear of the buttons.
  Ref<RectTransform> card;

  void place();
  // The screen rectangles of the map's shown buttons, their stars included.
  static std::vector<Rect> buttonRects();

 protected:
  void lateUpdate() override;

 private:
  std::vector<Vector2> places() const;
  static float mapScreenX();

  Vector2 placed_;
  std::optional<float> mapXWhenPlaced_;
};

}  // namespace carom
