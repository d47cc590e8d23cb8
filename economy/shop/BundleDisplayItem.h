#pragma once

#include <string>

#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// One reward row of a shop entry: the reward's picture and its amount.
class BundleDisplayItem : public Component {
 public:
  Ref<Image> iconDisplay;
  Ref<Text> amountDisplay;

  // The named art and the amount; an empty amount hides its text.
  void updateDisplay(const std::string& iconArt, const std::string& amount);
  // The amount's largest font size when it fits itself to its box.
  void updateFontSize(int size);
};

}  // namespace carom
