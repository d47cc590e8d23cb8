#pragma once

#include "platform/canvas/Image.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// Keys and controllers move a selection the pointer never shows: this ring stands around the
// selected element, on top of the interface, while something is selected and shown.
class FocusRing : public Component {
 public:
  static constexpr float kMargin = 14.0f;

  // Adds the ring to the root canvas object.
  static FocusRing* addTo(GameObject& canvasRoot);

  Ref<Image> ring;

 protected:
  void lateUpdate() override;
};

}  // namespace carom
