#pragma once

#include "platform/canvas/CanvasGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerEventData.h"
#include "platform/render/Rgba.h"

namespace carom {

class Graphic;

// Tints for each state of a selectable, applied to its target graphic.
struct ColorBlock {
  Rgba normalColor = Rgba::white();
  Rgba highlightedColor = Rgba::fromHex(0xF5F5F5FF);
  Rgba pressedColor = Rgba::fromHex(0xC8C8C8FF);
  Rgba selectedColor = Rgba::fromHex(0xF5F5F5FF);
  Rgba disabledColor = Rgba::fromHex(0xC8C8C880);
  float colorMultiplier = 1.0f;
};

// Something the player presses: interactable (and inside interactable canvas groups), with a
// target graphic tinted by its state (normal, selected by keys or a controller, pressed, disabled).
class Selectable : public Component, public PointerHandler {
 public:
  enum class State { Normal, Selected, Pressed, Disabled };

  bool interactable = true;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  // interactable, and every canvas group above allows it.
  bool isInteractable() const;
  State currentState() const;

  unsigned pointerEvents() const override { return kPointerDown | kPointerUp; }
  void onPointerDown(PointerEventData& data) override;
  void onPointerUp(PointerEventData& data) override;

 protected:
  void awake() override;
  void lateUpdate() override;

 private:
  bool pressed_ = false;
  mutable CanvasGroupChain groups_;
};

}  // namespace carom
