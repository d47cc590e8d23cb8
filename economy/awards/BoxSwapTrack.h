#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

class Image;

// Shows the closed box art until `swapAt` seconds of the driver's play, the open box art after.
class BoxSwapTrack : public SimpleAnimation {
 public:
  Ref<Image> box;
  std::string closedBoxAsset = "reward_crate";
  std::string openBoxAsset = "chest_standard_open";
  float swapAt = 0.5f;

  void moveToTime(float time) override;
  // Shows the closed art again (the assets changed).
  void refresh();

 private:
  int shown_ = -1;
};

}  // namespace carom
