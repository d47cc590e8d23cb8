#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/controller/InputDeviceWatch.h"

namespace carom {

class GameObject;
class Image;

// The bottom bar's side of the active input device: the TV-remote backing shows only while the
// remote is the active device, and the trigger glyphs take the active device's trigger pictures
// (hidden when it has none). Evaluated on the frame after each device or input-kind change and
// once on enable; without a controller support manager it does nothing.
class BottomBarDevices : public Component {
 public:
  Ref<GameObject> appleTvRemoteBacking;
  Ref<Image> controllerLeftTriggerImage;
  Ref<Image> controllerRightTriggerImage;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void scheduleRefresh();
  Routine refreshNextFrame();
  void refresh();

  InputDeviceWatch watch_;
};

}  // namespace carom
