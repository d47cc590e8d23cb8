#include "screens/hud/BottomBarDevices.h"

#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/ControllerSystem.h"
#include "ui/controller/ControllerSupportManager.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

void showGlyph(Image* image, const std::string* picture) {
  if (image == nullptr) return;
  const bool shown = picture != nullptr && !picture->empty();
  image->sprite = shown ? PanelStyle::vectorSprite(*picture) : Sprite{};
  image->gameObject()->setActive(shown);
}

}  // namespace

void BottomBarDevices::onEnable() {
  ControllerSupportManager* manager = ControllerSupportManager::instance();
  if (manager == nullptr) return;
  manager_ = Ref<ControllerSupportManager>(manager);
  if (ControllerSystem* controllers = ControllerSystem::current()) {
    listenedTo_ = &controllers->input();
    deviceListener_ = listenedTo_->addDeviceListener([this](const InputDevice*) { scheduleRefresh(); });
  }
  inputTypeListener_ = manager->InputTypeChanged.connect([this](ControllerSupportManager::InputType) { scheduleRefresh(); });
  scheduleRefresh();
}

void BottomBarDevices::onDisable() {
  ControllerSystem* controllers = ControllerSystem::current();
  if (listenedTo_ && controllers && &controllers->input() == listenedTo_) listenedTo_->removeDeviceListener(deviceListener_);
  listenedTo_ = nullptr;
  if (ControllerSupportManager* manager = manager_.get()) manager->InputTypeChanged.disconnect(inputTypeListener_);
  manager_ = Ref<ControllerSupportManager>();
}

void BottomBarDevices::scheduleRefresh() {
  if (gameObject()->activeInHierarchy()) startRoutine(refreshNextFrame());
}

Routine BottomBarDevices::refreshNextFrame() {
  co_await nextFrame();
  refresh();
}

void BottomBarDevices::refresh() {
  const ControllerSupportManager* manager = manager_.get();
  if (manager == nullptr) return;
  if (GameObject* backing = appleTvRemoteBacking.get()) backing->setActive(manager->IsActiveDeviceAppleTvRemote);
  const auto& mapping = manager->CurrentInputDeviceSvgMapping;
  showGlyph(controllerLeftTriggerImage.get(), mapping ? &mapping->LeftTriggerSvg : nullptr);
  showGlyph(controllerRightTriggerImage.get(), mapping ? &mapping->RightTriggerSvg : nullptr);
}

}  // namespace carom
