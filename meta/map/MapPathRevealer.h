#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

class GameObject;
class Image;
class MapSection;

// Sits on the parent of a section's path dots and shows the part of the route the player has
// reached: dots up to the avatar's button show, those beyond it hide, and when the avatar sets off
// towards a new button the dots on the way appear one after another.
class MapPathRevealer : public Component {
 public:
  static constexpr float kRevealInterval = 0.125f;

  // The dots in child order, the order along the route; collected on the first enable.
  std::vector<Ref<Image>> nodes;
  bool isFirstActivation = true;
  Ref<MapSection> mapSection;

  void Setup(MapSection* thisSection);
  void EnableAll();
  void DisableAll();
  void UpdateNodesImmediately(const std::any& note);
  void UpdateNodesWithAnimation(const std::any& note);
  void UpdateNodes(GameObject* mapButton, bool isAnimatingActivation);
  // A level button's level; the level after a chat or chest button; -1 for anything else.
  static int GetLevelNumberFromMapObject(const GameObject* mapObject);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void setAll(bool shown);
  std::string describe() const;
  // Only the reveals: the wait for the end of a first walk keeps running.
  void cancelReveals();

  std::vector<NotificationSubscription> subscriptions_;
  std::vector<RoutineHandle> pendingReveals_;
};

}  // namespace carom
