#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace carom {

// The text element a localised component acts on: the one set, else its own object's, looked up
// once.
inline Text* textElement(Component& owner, Ref<Text>& element) {
  if (!element) element = Ref<Text>(owner.getComponent<Text>());
  return element.get();
}

}  // namespace carom
