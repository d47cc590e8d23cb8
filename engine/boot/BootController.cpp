/*
 * Takes the game from the loader's hand-over to its start event, with a one-frame wait before the
 * chain and another after it. bootLoadDidComplete leads to startBootChain, whose walker calls back
 * when done, and announceGameStart then follows. Meanwhile update feeds the walker the time for
 * its stall warning. Deferred steps hold a Ref to the controller and are skipped if it is gone.
 */
#include "engine/boot/BootController.h"

#include "engine/boot/BootableComponent.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/app/Application.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace carom {
namespace {

Routine afterOneFrame(Ref<BootController> host, void (*step)(BootController&)) {
  co_await nextFrame();
  if (BootController* controller = host.get()) step(*controller);
}

void announceGameStart(BootController& controller) {
  // The notification goes out only while the application is playing; the start event below fires
  // in either case.
  if (Application::isPlaying()) NotificationServer::instance().postNotification("BootstrapDidCompleteNotification");
  KDebug::LogBlue("[BOOT] Game Start Event Invoke");
  controller.gameStartEvent.invoke();
}

}  // namespace

void BootController::bootLoadDidComplete() {
  KDebug::SetLogFormat(KDebug::LogFormat::Timestamped);
  // Cleared before the pre-boot event, so that commands its handlers register are not wiped.
  CommandDispatch::dispatcher().clearCommandRegistry();
  preBootEvent.invoke();
  startRoutine(afterOneFrame(Ref<BootController>(this), [](BootController& c) { c.startBootChain(); }));
}

void BootController::startBootChain() {
  KDebug::LogBlue("[BOOT] Starting the boot chain");
  // Each start gets a fresh walker. The chain is passed by value, so later edits to bootChain do
  // not affect a walk under way.
  chainControl = std::make_shared<BootChainController>();
  const Ref<BootController> self(this);
  chainControl->startBootChain(this, bootChain, loadTimeLogLevel, loadTimeVerbose, [self] {
    if (BootController* controller = self.get()) {
      controller->startRoutine(afterOneFrame(self, announceGameStart));
    }
  });
}

void BootController::update() {
  if (chainControl && !chainControl->finished()) chainControl->checkForStall(Time::unscaledTime());
}

}  // namespace carom
