/*
 * Plays the avatar's animation clips in answer to map notifications. Each subscribed notification
 * ends in selectFrame, which looks the state up in the frames list and has animateFrame fade the
 * animator over to its clip. The subscriptions last from onEnable to onDisable, so a disabled
 * avatar does not react.
 */
#include "meta/map/MapAvatarAnimation.h"

#include <any>

#include "engine/notifications/NotificationServer.h"
#include "meta/map/MapAvatar.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlatformRandom.h"

namespace carom {

void MapAvatarAnimation::awake() {
  // The name must match the message the idle clip sends.
  addMessageHandler("randomChanceToWave", &MapAvatarAnimation::randomChanceToWave);
}

void MapAvatarAnimation::onEnable() {
  NotificationServer& server = NotificationServer::instance();
  const auto on = [&](const char* name, void (MapAvatarAnimation::*method)()) {
    subscriptions_.push_back(server.subscribe(gameObject(), name, NotificationServer::SimpleAction([this, method] {
                                                (this->*method)();
                                              })));
  };
  // Subscribed apart from the others because its handler needs the payload.
  subscriptions_.push_back(server.subscribe(gameObject(), kChangeState,
                                            NotificationServer::Action([this](const std::any& note) {
                                              changeAvatarState(note);
                                            })));
  on("MapButtonWasPressed", &MapAvatarAnimation::updateToIdleState);
  on(MapAvatar::kHasStopped, &MapAvatarAnimation::updateToIdleState);
  on("MapThreeStarsAwarded", &MapAvatarAnimation::updateToStarsAwardedState);
  on(MapAvatar::kIsMoving, &MapAvatarAnimation::updateToWalkingState);
  on(MapAvatar::kCelebrating, &MapAvatarAnimation::updateToCelebrationState);
}

void MapAvatarAnimation::onDisable() { subscriptions_.clear(); }

void MapAvatarAnimation::changeAvatarState(const std::any& note) {
  // The pointer form of any_cast gives null for a payload of another type, so such a note is
  // ignored instead of throwing.
  if (const auto* state = std::any_cast<MapAvatarState>(&note)) selectFrame(*state);
}

void MapAvatarAnimation::selectFrame(MapAvatarState newState) {
  for (const MapAvatarClip& clip : frames) {
    // A state without a clip in frames leaves the current animation running.
    if (clip.state == newState) animateFrame(clip);
  }
}

void MapAvatarAnimation::animateFrame(const MapAvatarClip& theClip) {
  Animator* animator = avatarAnimator.get();
  if (animator == nullptr) return;
  animator->crossFade(theClip.animationClip.empty() ? kIdleClip : theClip.animationClip, 0.05f);
}

void MapAvatarAnimation::randomChanceToWave() {
  // chanceToWave is a threshold: at 0.66 a draw of 0.7 waves and one of 0.5 does not.
  if (PlatformRandom::value() > chanceToWave) selectFrame(MapAvatarState::waveHello);
}

}  // namespace carom
