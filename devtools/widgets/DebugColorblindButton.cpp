/*
 * Steps through the colour-vision previews and applies the chosen one to the cameras found in the
 * scene. A press advances selectedVisionType first; the cameras and the label then both read that
 * field, so the step has to come before them.
 */
#include "devtools/widgets/DebugColorblindButton.h"

#include <string>

#include "engine/text/AsciiCase.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/render/Camera.h"

namespace carom {

void DebugColorblindButton::CycleButtonWasPressed() {
  CycleType();
  UpdateCameras();
  refreshLabel();
}

void DebugColorblindButton::CycleType() {
  // Relies on the four types being numbered 0 to 3: 2 becomes 3, and 3 + 1 = 4 wraps to 0. A fifth
  // type would need the 4 changed.
  selectedVisionType = static_cast<VisionType>((static_cast<int>(selectedVisionType) + 1) % 4);
}

void DebugColorblindButton::refreshLabel() {
  if (Text* text = label.get()) text->text = std::string(ColorblindSimulation::typeName(selectedVisionType)) + " vision mode";
}

void DebugColorblindButton::setColorblindMode(VisionType type) {
  for (Camera* camera : findObjectsOfType<Camera>(true)) {
    GameObject* object = camera->gameObject();
    auto* effect = object->getComponent<ColorblindSimulation>();
    if (effect == nullptr) effect = object->addComponent<ColorblindSimulation>();
    effect->type = type;
    // For normal the component stays on the camera, only disabled, so the next preview reuses it.
    effect->setEnabled(type != VisionType::normal);
  }
}

std::optional<VisionType> DebugColorblindButton::visionTypeFromString(std::string_view text) {
  for (VisionType type : {VisionType::normal, VisionType::protanopia, VisionType::deuteranopia, VisionType::tritanopia}) {
    if (AsciiCase::equal(text, ColorblindSimulation::typeName(type))) return type;
  }
  // Unknown text gives no type rather than normal, so the caller can tell the two apart.
  return std::nullopt;
}

}  // namespace carom
