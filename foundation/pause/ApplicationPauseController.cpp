/*
 * Passes the application's pause, resume and quit events to the game clock, the registered
 * pausables and the state store. Nothing is passed on until booting completes, and that moment
 * itself runs the resume path once. Going away ends with a save and a flushed file queue; coming
 * back checks trusted time and simulates the absence before the pausables are told. Most steps run
 * isolated, so an exception in one is logged and the next still runs.
 */
#include "foundation/pause/ApplicationPauseController.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/logging/KDebug.h"
#include "foundation/clock/PlayerStateStore.h"
#include "foundation/clock/TimeController.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "platform/files/FileWriter.h"

namespace carom {
namespace {

// Swallows whatever the call throws, after logging it under `what`, so one failing step cannot
// keep the game from being saved.
template <class Call>
void isolated(std::string_view what, Call&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    KDebug::LogError("[ApplicationPauseController] " + std::string(what) + " failed: " + e.what());
  } catch (...) {
    KDebug::LogError("[ApplicationPauseController] " + std::string(what) + " failed");
  }
}

}  // namespace

void ApplicationPauseController::awake() {
  SingletonComponent::awake();
  thingsToPause.reserve(8);
  // The handler holds a reference rather than a bare pointer; if the controller is gone it answers
  // true and lets the quit proceed.
  quitHandler = Application::addWantsToQuit([self = Ref<ApplicationPauseController>(this)] {
    ApplicationPauseController* live = self.get();
    return live ? live->ApplicationWantsToQuit() : true;
  });
}

void ApplicationPauseController::onDestroy() { Application::removeWantsToQuit(quitHandler); }

void ApplicationPauseController::registerForPauses(IPauseable* itemToPause) {
  if (!itemToPause) return;
  ApplicationPauseController* controller = instance();
  if (!controller) return;
  // A pausable that is also a component gets a reference that reveals its destruction. Any other
  // kind cannot be tracked and must deregister before it dies, since only its raw pointer is kept.
  auto* component = dynamic_cast<Component*>(itemToPause);
  controller->thingsToPause.push_back({itemToPause, Ref<Component>(component), component != nullptr});
}

void ApplicationPauseController::deregisterForPauses(IPauseable* itemToPause) {
  ApplicationPauseController* controller = instance();
  if (!controller) return;
  auto& list = controller->thingsToPause;
  const auto found = std::find_if(list.begin(), list.end(),
                                  [itemToPause](const Registration& r) { return r.pausable == itemToPause; });
  // Removes the first match only, so an item registered twice needs two calls. An unknown item is
  // ignored.
  if (found != list.end()) list.erase(found);
}

void ApplicationPauseController::appDidCompleteBooting() {
  appDidBoot = true;
  refreshFromAway();
}

void ApplicationPauseController::onApplicationPause(bool paused) {
  if (!appDidBoot) return;
  if (paused) {
    prepareToGoAway();
  } else {
    refreshFromAway();
  }
}

bool ApplicationPauseController::ApplicationWantsToQuit() {
  // Quitting saves just as pausing does, and the answer is always to allow it.
  if (appDidBoot) prepareToGoAway();
  return true;
}

template <class Call>
void ApplicationPauseController::tellEveryPausable(std::string_view what, Call call) {
  // A snapshot: a pausable that registers or leaves while being told changes only later broadcasts.
  const std::vector<Registration> snapshot = thingsToPause;
  for (const Registration& entry : snapshot) {
    // Tested before the raw pointer is used: a component destroyed since it registered, perhaps by
    // an earlier pausable in this same broadcast, is skipped.
    if (entry.isComponent && !entry.component) continue;
    isolated(what, [&] { call(*entry.pausable); });
  }
}

// The order matters: the clock is stamped and the pausables are told before the save, so state
// they change on the way out can still be included in it.
void ApplicationPauseController::prepareToGoAway() {
  if (!appDidBoot) return;
  KDebug::LogLtBlue("[ApplicationPauseController] Application is entering background");
  isolated("stamping the game clock", [] {
    if (TimeController* clock = TimeController::instance()) clock->prepareForPause();
  });
  tellEveryPausable("prepareForPause", [](IPauseable& pausable) { pausable.prepareForPause(); });
  isolated("saving the state", [] { PlayerStateStore::current().saveState(true); });
  // A device may end a game in the background without a word: the save must be on disk first.
  FileWriter::shared().drain();
}

// The clock simulates the time away before the pausables hear of the return, so they react to a
// game that has already caught up.
void ApplicationPauseController::refreshFromAway() {
  if (!appDidBoot) return;
  KDebug::LogLtBlue("[ApplicationPauseController] Application is resuming focus");
  isolated("checking trusted time", [] { TrustedTimeSource::current().ReturnFromBackground(); });
  isolated("simulating the time away", [] {
    if (TimeController* clock = TimeController::instance()) clock->appDidReturnFromPause();
  });
  tellEveryPausable("appDidReturnFromPause", [](IPauseable& pausable) { pausable.appDidReturnFromPause(); });
}

}  // namespace carom
