#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerEventData.h"

namespace carom {

class RectTransform;

// While held down, moves its target up by scrollSpeed per second of frame time (down for a
// negative speed).
class LevelEditorSimpleScrollButton : public Component, public PointerHandler {
 public:
  float scrollSpeed = 1.0f;
  bool shouldScroll = false;
  Ref<RectTransform> target;

  unsigned pointerEvents() const override { return kPointerDown | kPointerUp; }
  void onPointerDown(PointerEventData&) override { shouldScroll = true; }
  void onPointerUp(PointerEventData&) override { shouldScroll = false; }

 protected:
  void update() override;
};

}  // namespace carom
