#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

class InputAction;
class InputSystem;
class Selectable;
class TwoAxisAction;

// Moves the interface selection with a two-axis action and presses the selected button with a
// submit action. Only selectables a press at their centre would reach take part, so buttons under
// a modal panel or off screen are skipped. With nothing selected the first move selects the
// top-most, then left-most, reachable one. The actions belong to the controller system; whoever
// sets them clears them before they go away.
class UIInputModule : public Component {
 public:
  const InputAction* submitAction = nullptr;
  const InputAction* cancelAction = nullptr;
  const TwoAxisAction* moveAction = nullptr;

  // The reachable selectables, in scene order.
  static std::vector<Selectable*> reachableSelectables();
  // The best reachable selectable from `from` towards `direction`; nullptr when none lies that way.
  static Selectable* findSelectable(const Selectable& from, Vector2 direction);

 protected:
  void update() override;

 private:
  void navigate(InputSystem& input, Vector2 direction);
  void submit(InputSystem& input);
};

}  // namespace carom
