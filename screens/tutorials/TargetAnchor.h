#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class Button;

// A named place a tutorial pointer can go to, usually an interface button; it can take over the
// button's presses for a lesson.
class TargetAnchor : public Component {
 public:
  using Action = std::function<void()>;

  std::string anchorID;
  // Added to the anchor's position where a pointer stands.
  Vector3 offset;
  // The button on the same object, found on first use when not set.
  Ref<Button> myButton;
  Action actionCallback;

  Button* button();
  void enableButtonInteraction(bool enabled);
  // The button's presses run only `tapAction` from now on: its former listeners are removed.
  void listenForButtonTap(Action tapAction);
  void anchorWasPressed();
  // Forgets the action; the button's former listeners stay removed.
  void unlisten() { actionCallback = nullptr; }
};

}  // namespace carom
