#pragma once

#include <string_view>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "foundation/pause/IPauseable.h"
#include "platform/app/Application.h"
#include "platform/core/Ref.h"

namespace carom {

// Turns the platform's pause, resume and quit requests into one ordered broadcast. Leaving: stamp
// the game clock, tell every registered pausable in registration order, save the state with the
// cloud upload. Returning: let trusted time check itself, let the clock simulate the absence, then
// tell the pausables. Every signal is ignored until the first boot has completed. Each call into
// another part is isolated, so one failing pausable never costs the save. Main thread only.
class ApplicationPauseController : public SingletonComponent<ApplicationPauseController> {
 public:
  // Not owned. A pausable that is a component is skipped once destroyed; others deregister before
  // they go. No duplicate check: registered twice, told twice.
  static void registerForPauses(IPauseable* itemToPause);
  // Removes the first registration.
  static void deregisterForPauses(IPauseable* itemToPause);

  // Opens the gate and broadcasts one return at once. Called by the game's final boot step.
  void appDidCompleteBooting();
  void prepareToGoAway();
  void refreshFromAway();
  // The quit request: broadcasts a pause once booted; always lets the quit go ahead.
  bool ApplicationWantsToQuit();

  bool appDidBoot = false;

 protected:
  void awake() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;

 private:
  struct Registration {
    IPauseable* pausable;
    Ref<Component> component;  // empty for a pausable that is not a component
    bool isComponent;
  };
  template <class Call>
  void tellEveryPausable(std::string_view what, Call call);

  std::vector<Registration> thingsToPause;
  Application::HandlerId quitHandler = 0;
};

}  // namespace carom
