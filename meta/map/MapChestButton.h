#pragma once

#include "meta/map/NarrativeMapButton.h"

namespace carom {

class SimpleAnimator;

// The button of a map chest: closed while the level before it is not completed, glowing and bobbing
// once it can be opened, open for good once opened. Opening plays the open animation and hands the
// chest to the narrative, which shows its rewards in the chest reveal.
class MapChestButton : public NarrativeMapButton {
 public:
  static constexpr const char* kPressSound = "UI_Button_Press_Map_Crate";
  static constexpr const char* kPromptAfterChestKey = "show notification prompt after map chest";

  Ref<GameObject> closedChest;
  Ref<GameObject> readyChest;
  Ref<GameObject> openChest;
  Ref<GameObject> glow;
  Ref<SimpleAnimator> readyAnimation;
  Ref<SimpleAnimator> openAnimation;

  void showLevel(bool isUnlocked) override;
  void showChest(bool isOpen, bool isUnlocked);
  void levelButtonWasPressed() override;

 private:
  void chestDidOpen();
};

}  // namespace carom
