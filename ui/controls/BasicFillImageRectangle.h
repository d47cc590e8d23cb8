#pragma once

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// A fill bar: the front rectangle covers the given share of the back one from its left edge,
// with an optional "current/total" label.
class BasicFillImageRectangle : public Component {
 public:
  Ref<RectTransform> imageBack;
  Ref<RectTransform> imageFront;
  Ref<Text> amountLabel;

  // Shows the bar filled to a fraction of the back (more than 1 reaches past it); empties the label.
  void setFillValue(float fraction);
  // current of total; total 0 shows an empty bar and label.
  void setFillValue(int current, int total);
  void show(bool visible);
};

}  // namespace carom
