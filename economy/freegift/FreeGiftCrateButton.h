#pragma once

#include <string>
#include <string_view>

#include "economy/freegift/FreeGiftCrateAnimator.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// One crate of the free gift: closed until it shows a reward (an item's picture, or coins) with its
// count. A tap on a closed crate tells the panel above it ("crateButtonDidPress", the crate as
// argument). Main thread only.
class FreeGiftCrateButton : public Component {
 public:
  static constexpr const char* kPressMessage = "crateButtonDidPress";

  int index_ = -1;
  Ref<Image> itemIcon;
  Ref<Image> crateIcon;
  Ref<Image> coinIcon;
  Ref<Text> countLabel;
  Ref<FreeGiftCrateAnimator> animator;
  bool canTap = false;

  void resetButton(int index);
  void buttonWasPressed();
  // "id:count" or a bare id (count 1); coins always show their count.
  void setItem(std::string_view itemID, bool alwaysShowCount);
  void showCount(const std::string& amount);
};

}  // namespace carom
