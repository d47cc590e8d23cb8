/*
 * Starts the next stage's level from the event's progress. The context must be set before the
 * panel moves in, since the countdown takes myEvent then, and play does nothing without it. The
 * boost toggles are booted on the way in, refreshed when the panel shows again and queued just
 * before the level starts. The close button is one shared object, so its handler is cleared
 * whenever the panel leaves.
 */
#include "meta/events/ThreeStageEventStart.h"

#include <string>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "meta/events/EventsController.h"
#include "meta/events/StartBoostArea.h"
#include "meta/events/ThreeStageProgressBar.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "ui/panels/CloseButton.h"

namespace carom {
namespace {

void clearStartCloseHandler() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
}

}  // namespace

void ThreeStageEventStart::setPanelContext(const std::any& context) {
  const auto* event = std::any_cast<std::shared_ptr<TimedEventMeta>>(&context);
  myEvent = event ? *event : nullptr;
}

void ThreeStageEventStart::installCloseHandler() {
  // Before the first stage the close button leaves the event; later it only closes this panel.
  if (EventsController::threeStageProgress() != 0) return;
  if (CloseButton* close = CloseButton::instance()) {
    close->closeButtonHandler = [self = Ref<ThreeStageEventStart>(this)] {
      if (ThreeStageEventStart* panel = self.get()) panel->cancelWasPressed();
    };
  }
}

void ThreeStageEventStart::panelWillMoveIn() {
  if (Text* title = titleLabel.get()) title->text = EventsController::threeStageEventTitle();
  installCloseHandler();
  if (GameObject* boosts = startWithBoostParent.get()) StartBoostArea::current().boot(*boosts);
  countdown_.start(myEvent, finishesInTimerText);
}

void ThreeStageEventStart::panelDidMoveIn() {
  // Waits until the panel has arrived so the fill is seen; the null completion also replaces one
  // left from an earlier call.
  if (ThreeStageProgressBar* bar = progressBar.get()) bar->updateDisplay(true, std::nullopt, nullptr);
}

void ThreeStageEventStart::panelWillReShow() {
  installCloseHandler();
  if (GameObject* boosts = startWithBoostParent.get()) StartBoostArea::current().refresh(*boosts);
}

void ThreeStageEventStart::panelWillMoveOut() {
  clearStartCloseHandler();
  countdown_.stop();
}

void ThreeStageEventStart::update() { countdown_.update(); }

void ThreeStageEventStart::cancelWasPressed() {
  clearStartCloseHandler();
  if (EventsController* events = EventsController::ifPresent()) events->closeThreeStageEvent(false);
}

void ThreeStageEventStart::playDidPress() {
  if (!myEvent) return;
  // Queued before tryStartLevel, so the boosts are there when the level begins.
  if (GameObject* boosts = startWithBoostParent.get()) StartBoostArea::current().queueToggledOn(*boosts);
  // Read before markEventDirty, so the level number comes from the progress as it stood at the
  // press.
  const int progress = myEvent->threeStageProgress();
  if (myEvent->eventType == TimedEventType::threeStage) myEvent->markEventDirty();
  // Progress counts from 0 and levels from 1: progress 2 starts level 3, the last one.
  if (progress < 0 || progress > 2)
    KDebug::LogError("[ThreeStageEventStart] starting event map with invalid progress value: [" +
                     std::to_string(progress + 1) + "]");
  const std::string map = myEvent->threeStageMapName;
  KDebug::Log("load level: " + map + " " + std::to_string(progress + 1));
  MapPanel::tryStartLevel(progress + 1, "", map);
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // Asked after the start, because tryStartLevel may not have begun a level; the effects belong to
  // a running event level only.
  if (director != nullptr && director->isPlayingThreeStageEventLevel())
    NotificationServer::instance().postNotification(kDiscoEffects);
}

}  // namespace carom
