#pragma once

#include "engine/boot/BootableComponent.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Ref.h"

namespace carom {

// Watches the screen's size and keeps the interface's screen-shape flags and its canvas scaler in
// step, announcing every change with "ScreenResolutionChanged".
class ResolutionController : public BootableComponent {
 public:
  static constexpr const char* kScreenResolutionChanged = "ScreenResolutionChanged";
  // Narrower than 9:16 in portrait terms is super thin.
  static constexpr float kSuperThinRatio = 0.5625f;
  static constexpr bool neverAllowWidescreen = true;

  static inline bool isWideScreen = false;
  static inline bool isSuperThin = false;

  // The interface root; found by its canvas scaler when the scene leaves it unset.
  Ref<RectTransform> canvasRect;
  float screenWidth = 0.0f;
  bool didBoot = false;

  void bootstrap(BootCompletion completion) override;
  // Equal within a millionth of the larger value.
  static bool approximately(float a, float b);
  // The flags and the scaler for a screen of this many pixels.
  void updateScaler(int width, int height);

 protected:
  void update() override;

 private:
  CanvasScaler* scaler();
  Ref<CanvasScaler> scaler_;
};

}  // namespace carom
