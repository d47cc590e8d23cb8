#pragma once

#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/ScreenSettings.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class Text;

// The video options (panel "OptionsVideoMenu"): resolution, full screen, vertical sync and
// anti-aliasing, changed on the panel and applied, and kept in the device preferences, only by Apply.
class OptionsVideoPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "OptionsVideoMenu";
  static constexpr const char* kWidthKey = "Graphics_ResolutionWidth";
  static constexpr const char* kHeightKey = "Graphics_ResolutionHeight";
  static constexpr const char* kFullscreenKey = "Graphics_Fullscreen";
  static constexpr const char* kVSyncKey = "Graphics_VSync";
  static constexpr const char* kAntiAliasingKey = "Graphics_AntiAliasing";
  static constexpr const char* kScreenResolutionChanged = "ScreenResolutionChanged";

  Ref<Text> ResolutionValue;
  Ref<Text> AntiAliasingValue;
  // Each setting is on while its marker is active.
  Ref<GameObject> FullscreenToggle;
  Ref<GameObject> VSyncToggle;
  std::vector<ScreenSettings::Resolution> supportedResolutions;
  int currentResolutionIndex = 0;
  static constexpr std::array<int, 4> supportedAntiAliasingValues{0, 2, 4, 8};
  int currentAntiAliasingIndex = 0;

  // Applies the stored preferences (the screen's own state where none is stored).
  static void LoadAndApplyGraphicsSettings();

  void panelWillMoveIn() override { UpdateDisplay(); }
  void UpdateDisplay();
  void ResolutionLeftButtonWasPressed() { stepResolution(-1); }
  void ResolutionRightButtonWasPressed() { stepResolution(1); }
  void AntiAliasingLeftButtonWasPressed() { stepAntiAliasing(-1); }
  void AntiAliasingRightButtonWasPressed() { stepAntiAliasing(1); }
  void FullscreenToggleWasPressed() { flip(FullscreenToggle); }
  void VSyncToggleWasPressed() { flip(VSyncToggle); }
  void ApplyButtonWasPressed();

  // The index one step on from `index` among `count` entries, wrapping at both ends.
  static int wrapped(int index, int step, int count);

 private:
  void stepResolution(int step);
  void stepAntiAliasing(int step);
  void showValues();
  static void flip(const Ref<GameObject>& marker);
  static bool isOn(const Ref<GameObject>& marker);
};

}  // namespace carom
