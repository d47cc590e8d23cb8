/*
 * Deactivates the object when the subclass's shape test passes; nothing here reactivates it.
 */
#include "ui/layout/HideOnScreenShape.h"

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace carom {

void HideOnScreenShape::applyLayout() {
  if (hidesOn(Screen::width(), Screen::height())) gameObject()->setActive(false);
}

}  // namespace carom
