/*
 * Keeps an image in step with the button art of the input device in use. The watch's callback and
 * onEnable() both go through scheduleRefresh(), which waits a frame before refresh() reads the
 * manager's current mapping. shownPicture_ is changed together with the sprite, so it names what
 * was last put on display.
 */
#include "ui/controller/ControllerActionImage.h"

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "ui/controller/ControllerSupportManager.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

using Action = ControllerActionButton::ControllerAction;

const char* actionName(Action action) {
  switch (action) {
    case Action::AnyButton:
      return "AnyButton";
    case Action::Fire:
      return "Fire";
    case Action::Magnet:
      return "Magnet";
    case Action::UseFreeze:
      return "UseFreeze";
    case Action::UseCanOfBalls:
      return "UseCanOfBalls";
    case Action::UseBomb:
      return "UseBomb";
    case Action::OpenSpecials:
      return "OpenSpecials";
    case Action::Back:
      return "Back";
  }
  return "Unknown";
}

// The picture of an action's button in a set; nullptr for an action without one.
const std::string* pictureFor(const InputDeviceSvgMapping& mapping, Action action) {
  // The result points into the mapping, so it is good only while that mapping lives unchanged.
  switch (action) {
    case Action::Fire:
    case Action::Magnet:
      return &mapping.FireButtonSvg;
    case Action::UseFreeze:
      return &mapping.UseFreezeButtonSvg;
    case Action::UseCanOfBalls:
      return &mapping.UseCanOfBallsButtonSvg;
    case Action::UseBomb:
      return &mapping.UseBombButtonSvg;
    case Action::OpenSpecials:
      return &mapping.OpenSpecialsButtonSvg;
    case Action::Back:
      return &mapping.BackButtonSvg;
    case Action::AnyButton:
      break;
  }
  return nullptr;
}

}  // namespace

void ControllerActionImage::onEnable() {
  ControllerSupportManager* manager = ControllerSupportManager::instance();
  if (!manager) return;
  watch_.start(*manager, [this] { scheduleRefresh(); });
  // Schedules the first picture without waiting for a device or input change.
  scheduleRefresh();
}

void ControllerActionImage::onDisable() {
  if (applicationIsQuitting) return;
  watch_.stop();
}

void ControllerActionImage::scheduleRefresh() {
  // An inactive object gets no routine; onEnable() schedules a refresh when it comes back.
  if (gameObject()->activeInHierarchy()) startRoutine(refreshNextFrame());
}

Routine ControllerActionImage::refreshNextFrame() {
  // Gives the manager time to update its mapping first, whatever order the listeners of the change
  // run in.
  co_await nextFrame();
  refresh();
}

void ControllerActionImage::refresh() {
  const ControllerSupportManager* manager = watch_.manager();
  Image* image = ControllerButtonImage.get();
  // Checked after the wait, as either may be gone by then.
  if (!manager || !image) return;
  // No mapping, as under touch with no matching set, blanks the image. This comes before the
  // action check, so AnyButton is cleared too, without an error.
  if (!manager->CurrentInputDeviceSvgMapping) {
    image->sprite = Sprite{};
    shownPicture_.clear();
    return;
  }
  const std::string* picture = pictureFor(*manager->CurrentInputDeviceSvgMapping, ControllerAction);
  if (!picture) {
    KDebug::LogError(std::string("[ControllerActionImage] OnActiveDeviceChanged - Unsupported ControllerAction: ") +
                         actionName(ControllerAction),
                     gameObject());
    // Reached for AnyButton, which has no picture: the sprite and shownPicture_ stay as they were.
    return;
  }
  image->sprite = PanelStyle::vectorSprite(*picture);
  shownPicture_ = *picture;
}

}  // namespace carom
