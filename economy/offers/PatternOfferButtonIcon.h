#pragma once

#include "platform/canvas/Image.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// The picture of the ball-pattern offer's pattern on the map's ball-offer button, looked up each
// time the button shows (the configuration names the offer's item); hidden without one.
class PatternOfferButtonIcon : public Component {
 public:
  Ref<Image> patternIcon;

 protected:
  void onEnable() override;
};

}  // namespace carom
