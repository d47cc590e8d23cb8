#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Animator;

enum class MapAvatarState { idle = 1, walking = 2, stars = 3, celebrate = 4, shock = 5, waveHello = 6 };

// One authored clip of the avatar: the animator state a state plays (empty: "mapAvatar_Idle").
struct MapAvatarClip {
  MapAvatarState state = MapAvatarState::idle;
  std::string animationClip;
};

// Sits on the visible avatar and picks its animation from the map's notifications: walking during a
// walk, idle after stopping or after the map button, celebrating at a chat or chest, stars when the
// star chest reports three stars, and now and then a wave.
class MapAvatarAnimation : public Component {
 public:
  static constexpr const char* kChangeState = "ChangeMapAvatarState";
  static constexpr const char* kIdleClip = "mapAvatar_Idle";

  Ref<Animator> avatarAnimator;
  std::vector<MapAvatarClip> frames;
  float chanceToWave = 0.66f;

  // The payload is a MapAvatarState.
  void changeAvatarState(const std::any& note);
  void selectFrame(MapAvatarState newState);
  void animateFrame(const MapAvatarClip& theClip);
  void updateToIdleState() { selectFrame(MapAvatarState::idle); }
  void updateToWalkingState() { selectFrame(MapAvatarState::walking); }
  void updateToStarsAwardedState() { selectFrame(MapAvatarState::stars); }
  void updateToCelebrationState() { selectFrame(MapAvatarState::celebrate); }
  // Called from the idle clip: about one time in three the avatar waves.
  void randomChanceToWave();

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<NotificationSubscription> subscriptions_;
};

}  // namespace carom
