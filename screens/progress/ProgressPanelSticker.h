#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "screens/progress/ProgressPanelNeighbours.h"

namespace carom {

class GameObject;
class Image;

// A sticker's tile on the collectables tab: its art once unlocked, else the locked picture.
class ProgressPanelSticker : public Component {
 public:
  std::optional<ProgressSticker> theStickerMeta;
  Ref<Image> stickerImage;
  Ref<GameObject> lockedImage;
  Ref<GameObject> stickerNameParent;

  // Without a sticker, logs an error naming the tile.
  void updateDisplay();
  void stickerButtonWasPressed() {}
};

}  // namespace carom
