#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerEventData.h"

namespace carom {

class SpinningFilledImage;

// Logs "Tapped!" for every click on its object.
class TapTester : public Component, public PointerHandler {
 public:
  unsigned pointerEvents() const override { return kPointerClick; }
  void onPointerClick(PointerEventData& data) override;
};

// Logs every press on its object and tries a tap on its spinner.
class TapToTryHit : public Component, public PointerHandler {
 public:
  Ref<SpinningFilledImage> spinner;

  unsigned pointerEvents() const override { return kPointerDown; }
  void onPointerDown(PointerEventData& data) override;
};

}  // namespace carom
