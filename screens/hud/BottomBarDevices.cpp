/*
 * Enabling and every change the watch reports take the same path: a routine is started, waits a
 * frame, and only then reads the manager, so the pictures come from the state as it stands on that
 * later frame.
 */
#include "screens/hud/BottomBarDevices.h"

#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "ui/controller/ControllerSupportManager.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

void showGlyph(Image* image, const std::string* picture) {
  if (image == nullptr) return;
  const bool shown = picture != nullptr && !picture->empty();
  // Without a picture the sprite is emptied as well as hidden, so no glyph of an earlier device
  // stays on the image.
  image->sprite = shown ? PanelStyle::vectorSprite(*picture) : Sprite{};
  image->gameObject()->setActive(shown);
}

}  // namespace

void BottomBarDevices::onEnable() {
  ControllerSupportManager* manager = ControllerSupportManager::instance();
  if (manager == nullptr) return;
  watch_.start(*manager, [this] { scheduleRefresh(); });
  scheduleRefresh();
}

void BottomBarDevices::onDisable() { watch_.stop(); }

void BottomBarDevices::scheduleRefresh() {
  // An object inactive in the hierarchy starts no routine; onEnable schedules its own refresh.
  if (gameObject()->activeInHierarchy()) startRoutine(refreshNextFrame());
}

Routine BottomBarDevices::refreshNextFrame() {
  co_await nextFrame();
  refresh();
}

void BottomBarDevices::refresh() {
  const ControllerSupportManager* manager = watch_.manager();
  if (manager == nullptr) return;
  if (GameObject* backing = appleTvRemoteBacking.get()) backing->setActive(manager->IsActiveDeviceAppleTvRemote);
  const auto& mapping = manager->CurrentInputDeviceSvgMapping;
  showGlyph(controllerLeftTriggerImage.get(), mapping ? &mapping->LeftTriggerSvg : nullptr);
  showGlyph(controllerRightTriggerImage.get(), mapping ? &mapping->RightTriggerSvg : nullptr);
}

}  // namespace carom
