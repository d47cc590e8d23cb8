#include "ui/layout/HideOnScreenShape.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "ui/layout/ResolutionController.h"

namespace carom {

void HideOnScreenShape::start() {
  resolutionChanged_ = NotificationServer::instance().subscribe(gameObject(), ResolutionController::kScreenResolutionChanged,
                                                                [this] { check(); });
  check();
}

void HideOnScreenShape::check() {
  if (hidesOn(Screen::width(), Screen::height())) gameObject()->setActive(false);
}

}  // namespace carom
