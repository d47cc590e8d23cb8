#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Image;
class LayoutElement;

// Keeps a card as tall as its layout element asks, with the frame art drawn for that height: the
// tall frame for the full card, the short one once the card gives up its boost row.
class CardHeightFollower : public Component {
 public:
  Ref<LayoutElement> layout;
  Ref<Image> tallFrame;
  Ref<Image> shortFrame;
  // Heights at or above this use the tall frame.
  float tallFrom = 1000.0f;

 protected:
  void lateUpdate() override;
};

}  // namespace carom
