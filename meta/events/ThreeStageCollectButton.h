#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class FreeGiftCrateButton;
class GameObject;

// The claim pop-up of one stage chest on the progress screen: a closed crate to open, then the
// reward revealed in it and a button that hands it on. Main thread only.
class ThreeStageCollectButton : public Component {
 public:
  static constexpr const char* kLoopId = "threeStageCollectLoop";

  Ref<FreeGiftCrateButton> itemIcon;
  Ref<GameObject> openButton;
  Ref<GameObject> continueButton;
  std::string itemToAward;
  std::function<void()> completion;

  void show(const std::string& itemID, std::function<void()> complete);
  void hide();
  void buttonDidPress();
  void continueDidPress();
};

}  // namespace carom
