#pragma once

#include <string>

#include "platform/canvas/Image.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/controller/ControllerActionButton.h"
#include "ui/controller/InputDeviceWatch.h"

namespace carom {

// Shows the active device's picture of the button for an action, following device and
// input-kind changes on the frame after each.
class ControllerActionImage : public Component {
 public:
  Ref<Image> ControllerButtonImage;
  ControllerActionButton::ControllerAction ControllerAction = ControllerActionButton::ControllerAction::Fire;
  bool applicationIsQuitting = false;

  // The art name shown; empty when the image was cleared.
  const std::string& shownPicture() const { return shownPicture_; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onApplicationQuit() override { applicationIsQuitting = true; }

 private:
  Routine refreshNextFrame();
  void scheduleRefresh();
  void refresh();

  std::string shownPicture_;
  InputDeviceWatch watch_;
};

}  // namespace carom
