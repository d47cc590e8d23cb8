#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class Image;
class Text;
class WorldMeta;

// A world's tile on the collectables tab: its title, and its selfie once the world is completed,
// else the locked picture. A world without selfie art of its own shows the shared completed frame.
class ProgressPanelSelfie : public Component {
 public:
  static constexpr const char* kCompletedArt = "prog_selfie_frame";

  std::shared_ptr<const WorldMeta> theWorld;
  Ref<Text> worldTitle;
  Ref<Image> selfieImage;
  Ref<GameObject> lockedImage;

  // Without a world, logs an error naming the tile and changes nothing.
  void updateDisplay();
  bool isShowingSelfie() const;
  // A completed world's selfie opens in the selfie panel.
  void selfieButtonWasPressed();
};

}  // namespace carom
