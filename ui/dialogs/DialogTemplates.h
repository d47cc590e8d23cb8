#pragma once

#include "platform/core/Vector.h"

namespace carom {

class GameObject;
class RectTransform;

// Registers the recipes of the framework's own panels: "AreYouSure" (the yes-or-no question),
// "InputDialog" (a line of text to type) and "PleaseWait" (the busy panel). All are modal cards
// that slide up over what is on screen.
class DialogTemplates {
 public:
  static constexpr float kSlideSeconds = 0.35f;
  static void registerAll();
  // Makes root a modal full-screen panel with a dimmed backdrop and a card of the given size that
  // slides up from below; answers the card for the panel's content.
  static RectTransform* modalCard(GameObject& root, Vector2 cardSize);
};

}  // namespace carom
