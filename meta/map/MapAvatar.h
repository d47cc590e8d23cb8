#pragma once

#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class GameObject;
class NarrativeMapButton;
class Transform;

// The player's character on the map, standing by the button the player is to press next. After a
// win it walks to the newly unlocked level (or the chat or chest now due) while the map centres it;
// a reload of the map puts it there at once. Its position follows its button while the map scrolls.
// The payload of its button notifications is the button's object as a Ref<GameObject>. Main thread.
class MapAvatar : public SingletonComponent<MapAvatar> {
 public:
  static constexpr const char* kAtLevelButton = "AvatarAtLevelButton";
  static constexpr const char* kMoveTowardsLevelButton = "MoveTowardsLevelButton";
  static constexpr const char* kIsMoving = "MapAvatarIsMoving";
  static constexpr const char* kHasStopped = "MapAvatarHasStopped";
  static constexpr const char* kCelebrating = "MapAvatarCelebrating";
  static constexpr float kWalkSeconds = 1.8f;

  // The visible avatar; hidden until there is a button to stand at.
  Ref<Transform> avatar;
  Vector3 destinationPosition;
  // The highest unlocked level at the last arrival.
  int lastLevelId = -1;
  // The button the avatar stands at.
  Ref<GameObject> lastLevelButton;
  // The button the player is to press next.
  Ref<GameObject> highestLevelButton;
  // The button followed while not walking.
  Ref<Transform> targetTransform;
  bool isTravelling = false;

  void moveToHighestLevel();
  // Stands at the level's button at once and centres it, when its section is loaded.
  void moveToLevel(int levelNumber);
  void moveToNarrativeButton(NarrativeMapButton* mapButton);
  GameObject* highLevelButton();
  void UpdateHighLevelButton();
  static bool isMapLevelButton(const GameObject* button);
  void avatarWasPressed();
  // Presses the button the avatar stands at, as the submit action does over the map screen.
  void pressButtonUnderAvatar();
  void MapSectionsUpdated();
  void MapSectionsReloaded();
  // The panel on top of the stack is the map screen.
  static bool mapScreenIsOnTop();

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;
  void lateUpdate() override;

 private:
  void standAt(GameObject* button);
  void cancelWalk();
  void arrive();
  void showAvatar(bool shown);
  static void postButton(const char* name, GameObject* button);
  static void press(GameObject* button);

  float walkElapsed_ = 0.0f;
  std::vector<NotificationSubscription> subscriptions_;
};

}  // namespace carom
