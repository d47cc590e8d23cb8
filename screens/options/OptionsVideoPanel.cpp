/*
 * Lets the player choose display settings on the panel and then applies and stores them together.
 * UpdateDisplay fills the lists, indices and markers from the screen's present state, and the
 * arrows and switches change just those. Apply turns them into stored preferences and screen
 * settings, and LoadAndApplyGraphicsSettings reads the same keys back without needing a panel.
 */
#include "screens/options/OptionsVideoPanel.h"

#include <algorithm>
#include <string>

#include "engine/notifications/NotificationServer.h"
#include "platform/app/Application.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"

namespace carom {

// The second modulo is needed because C++ keeps the sign of the dividend: from 0 back by 1 among 4
// gives -1, then (-1 + 4) % 4 = 3. An empty list gives 0 instead of dividing by zero.
int OptionsVideoPanel::wrapped(int index, int step, int count) {
  if (count <= 0) return 0;
  return ((index + step) % count + count) % count;
}

// Runs at each move in, so choices left unapplied are dropped. A resolution or sample count
// missing from its list falls back to the first entry.
void OptionsVideoPanel::UpdateDisplay() {
  supportedResolutions = ScreenSettings::supportedResolutions();
  const ScreenSettings::Resolution current = ScreenSettings::currentResolution();
  const auto resolution = std::find(supportedResolutions.begin(), supportedResolutions.end(), current);
  currentResolutionIndex =
      resolution == supportedResolutions.end() ? 0 : static_cast<int>(resolution - supportedResolutions.begin());
  const auto samples = std::find(supportedAntiAliasingValues.begin(), supportedAntiAliasingValues.end(),
                                 ScreenSettings::antiAliasing());
  currentAntiAliasingIndex =
      samples == supportedAntiAliasingValues.end() ? 0 : static_cast<int>(samples - supportedAntiAliasingValues.begin());
  if (GameObject* marker = FullscreenToggle.get()) marker->setActive(ScreenSettings::fullScreen());
  if (GameObject* marker = VSyncToggle.get()) marker->setActive(ScreenSettings::vSyncCount() > 0);
  showValues();
}

void OptionsVideoPanel::showValues() {
  // With no resolutions listed, index 0 would be out of range, so the text is left as it is.
  if (Text* text = ResolutionValue.get(); text != nullptr && !supportedResolutions.empty()) {
    const ScreenSettings::Resolution& shown = supportedResolutions[static_cast<std::size_t>(currentResolutionIndex)];
    text->text = std::to_string(shown.width) + "x" + std::to_string(shown.height);
  }
  if (Text* text = AntiAliasingValue.get())
    text->text = std::to_string(supportedAntiAliasingValues[static_cast<std::size_t>(currentAntiAliasingIndex)]) + "x";
}

void OptionsVideoPanel::stepResolution(int step) {
  currentResolutionIndex = wrapped(currentResolutionIndex, step, static_cast<int>(supportedResolutions.size()));
  showValues();
}

void OptionsVideoPanel::stepAntiAliasing(int step) {
  currentAntiAliasingIndex =
      wrapped(currentAntiAliasingIndex, step, static_cast<int>(supportedAntiAliasingValues.size()));
  showValues();
}

void OptionsVideoPanel::flip(const Ref<GameObject>& marker) {
  if (GameObject* object = marker.get()) object->setActive(!object->activeSelf());
}

// A marker that is not there counts as off.
bool OptionsVideoPanel::isOn(const Ref<GameObject>& marker) {
  const GameObject* object = marker.get();
  return object != nullptr && object->activeSelf();
}

void OptionsVideoPanel::ApplyButtonWasPressed() {
  // The empty check also guards the indexing below.
  if (Application::isEditor() || supportedResolutions.empty()) return;
  const ScreenSettings::Resolution chosen = supportedResolutions[static_cast<std::size_t>(currentResolutionIndex)];
  const bool fullScreen = isOn(FullscreenToggle);
  const bool vSync = isOn(VSyncToggle);
  const int samples = supportedAntiAliasingValues[static_cast<std::size_t>(currentAntiAliasingIndex)];
  Preferences& preferences = Preferences::device();
  preferences.setInt(kWidthKey, chosen.width);
  preferences.setInt(kHeightKey, chosen.height);
  preferences.setInt(kFullscreenKey, fullScreen ? 1 : 0);
  preferences.setInt(kVSyncKey, vSync ? 1 : 0);
  preferences.setInt(kAntiAliasingKey, samples);
  ScreenSettings::setResolution(chosen.width, chosen.height, fullScreen);
  ScreenSettings::setVSyncCount(vSync ? 1 : 0);
  ScreenSettings::setAntiAliasing(samples);
  // Posted last, so that listeners find the new settings in place.
  NotificationServer::instance().postNotification(kScreenResolutionChanged);
}

void OptionsVideoPanel::LoadAndApplyGraphicsSettings() {
  if (Application::isEditor()) return;
  const Preferences& preferences = Preferences::device();
  const ScreenSettings::Resolution current = ScreenSettings::currentResolution();
  // Width and height fall back to the current screen separately, each when its own key is not
  // stored.
  const int width = preferences.getInt(kWidthKey, current.width);
  const int height = preferences.getInt(kHeightKey, current.height);
  const bool fullScreen = preferences.getInt(kFullscreenKey, ScreenSettings::fullScreen() ? 1 : 0) == 1;
  ScreenSettings::setResolution(width, height, fullScreen);
  // Without a stored value the count is 1, and a stored value above 0 also becomes 1.
  ScreenSettings::setVSyncCount(preferences.getInt(kVSyncKey, 1) > 0 ? 1 : 0);
  ScreenSettings::setAntiAliasing(preferences.getInt(kAntiAliasingKey, ScreenSettings::antiAliasing()));
  NotificationServer::instance().postNotification(kScreenResolutionChanged);
}

}  // namespace carom
