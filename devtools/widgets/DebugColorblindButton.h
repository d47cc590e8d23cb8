#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ColorblindSimulation.h"

namespace carom {

class Text;

// A developer button that cycles the cameras through the colour-vision previews: normal,
// protanopia, deuteranopia, tritanopia, normal again.
class DebugColorblindButton : public Component {
 public:
  Ref<Text> label;
  VisionType selectedVisionType = VisionType::normal;

  void CycleButtonWasPressed();
  void CycleType();
  void UpdateCameras() const { setColorblindMode(selectedVisionType); }

  // Every camera gets the preview (added where missing), switched on for every type but normal.
  static void setColorblindMode(VisionType type);
  // The type of that name, ignoring case.
  static std::optional<VisionType> visionTypeFromString(std::string_view text);

 protected:
  void onEnable() override { refreshLabel(); }

 private:
  void refreshLabel();
};

}  // namespace carom
