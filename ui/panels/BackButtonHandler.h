#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace carom {

// Turns a back press (Escape or the Android back key released, or the controller's "Menu"
// action) into the first applicable action of a fixed list, ending with the quit question.
// Inert until the game has booted and the panel stack exists. Main thread.
class BackButtonHandler : public Component {
 public:
  // Whether the game has finished booting; the game's final boot step answers it. Until set,
  // the panel stack existing is enough.
  std::function<bool()> gameHasBooted;

  bool hasBooted() const { return hasBooted_; }
  // Runs the list for one press; true when a step handled it.
  bool handleBackPress();

 protected:
  void start() override;
  void update() override;

 private:
  Routine waitForBoot();
  bool backPressedThisFrame() const;

  bool hasBooted_ = false;
};

}  // namespace carom
