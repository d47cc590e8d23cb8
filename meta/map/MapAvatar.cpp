/*
 * Keeps the avatar on a map button and walks it to the button of the highest unlocked level.
 * lastLevelButton is where it stands or set out from, and highestLevelButton is where a walk ends.
 * update advances the walk's clock and ends it, while lateUpdate turns that state into a position.
 * Section notifications trigger placement, and the avatar posts its own notifications when it sets
 * out, arrives or is placed at a button.
 */
#include "meta/map/MapAvatar.h"

#include <any>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/catalogue/LevelController.h"
#include "meta/map/LevelButton.h"
#include "meta/map/MapController.h"
#include "meta/map/NarrativeMapButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/ControllerSystem.h"
#include "platform/input/controller/InputAction.h"
#include "ui/layout/ResolutionController.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMover.h"

namespace carom {
namespace {

// A missing object counts as the origin, so the position code needs no null checks.
Vector3 positionOf(const GameObject* object) { return object ? object->transform()->position() : Vector3{}; }

bool submitWasPressed() {
  // A button the interface has picked takes the submit itself.
  if (const InputSystem* input = InputSystem::current(); input && input->currentSelectedGameObject()) return false;
  ControllerSystem* controllers = ControllerSystem::current();
  const InputAction* submit = controllers ? controllers->input().action("Submit") : nullptr;
  return submit != nullptr && submit->wasPressedThisFrame();
}

int highestUnlocked() {
  LevelController* catalogue = LevelController::instance();
  const MapController* map = MapController::instance();
  return catalogue ? catalogue->highestLevelUnlocked(map ? map->mapID() : std::nullopt) : 1;
}

}  // namespace

// The top panel is recognised by its object name, so renaming "MapPanel" would stop submit from
// pressing the avatar's button.
bool MapAvatar::mapScreenIsOnTop() {
  MenuController* menu = findObjectOfType<MenuController>();
  const PanelMover* top = menu ? menu->topPanel() : nullptr;
  return top != nullptr && top->gameObject()->name() == "MapPanel";
}

void MapAvatar::awake() {
  SingletonComponent::awake();
  showAvatar(false);
  NotificationServer& server = NotificationServer::instance();
  subscriptions_.push_back(server.subscribe(gameObject(), MapController::kSectionsUpdated,
                                            NotificationServer::SimpleAction([this] { MapSectionsUpdated(); })));
  subscriptions_.push_back(server.subscribe(gameObject(), MapController::kSectionsReloaded,
                                            NotificationServer::SimpleAction([this] { MapSectionsReloaded(); })));
}

// The handlers capture a bare this, so the subscriptions must not outlive the object.
void MapAvatar::onDestroy() { subscriptions_.clear(); }

// Announces the current button again, for listeners that need it after the map was hidden.
void MapAvatar::onEnable() {
  if (GameObject* standing = lastLevelButton.get()) postButton(kAtLevelButton, standing);
}

// A walk cut short by hiding counts as finished: the destination becomes the standing button, and
// the next onEnable announces that one. targetTransform already points there from the start of the
// walk.
void MapAvatar::onDisable() {
  if (!isTravelling) return;
  cancelWalk();
  lastLevelButton = highestLevelButton;
}

void MapAvatar::postButton(const char* name, GameObject* button) {
  NotificationServer::instance().postNotification(name, std::any(Ref<GameObject>(button)));
}

void MapAvatar::showAvatar(bool shown) {
  if (Transform* visible = avatar.get()) visible->gameObject()->setActive(shown);
}

void MapAvatar::cancelWalk() {
  isTravelling = false;
  walkElapsed_ = 0.0f;
}

// Places the avatar without a walk, dropping one in progress. A null button clears the target and
// hides the avatar.
void MapAvatar::standAt(GameObject* button) {
  cancelWalk();
  lastLevelButton = Ref<GameObject>(button);
  targetTransform = Ref<Transform>(button ? button->transform() : nullptr);
  showAvatar(button != nullptr);
}

GameObject* MapAvatar::highLevelButton() {
  if (!highestLevelButton) UpdateHighLevelButton();
  return highestLevelButton.get();
}

void MapAvatar::UpdateHighLevelButton() {
  const MapController* map = MapController::instance();
  highestLevelButton = Ref<GameObject>(map ? map->buttonForHighestUnlockedLevel() : nullptr);
}

void MapAvatar::moveToHighestLevel() {
  // Cancelling leaves lastLevelButton alone, so a walk interrupted by a new call starts again from
  // the button it first set out from.
  cancelWalk();
  UpdateHighLevelButton();
  GameObject* next = highestLevelButton.get();
  if (next == nullptr) {
    lastLevelButton = Ref<GameObject>();
    targetTransform = Ref<Transform>();
    showAvatar(false);
    return;
  }
  showAvatar(true);
  // With no earlier button there is nowhere to walk from. The avatar is put straight on the new
  // one, and the comparison further down then returns before a walk starts.
  if (!lastLevelButton) {
    lastLevelButton = Ref<GameObject>(next);
    postButton(kAtLevelButton, next);
  } else {
    postButton(kMoveTowardsLevelButton, next);
  }
  targetTransform = Ref<Transform>(next->transform());
  if (lastLevelButton.get() == next) return;
  isTravelling = true;
  walkElapsed_ = 0.0f;
  NotificationServer::instance().postNotification(kIsMoving);
  if (MapController* map = MapController::instance()) map->scrollToCenter(*next, true, false);
}

void MapAvatar::update() {
  if (!isTravelling) {
    // Submit counts only while standing. The search for the top panel comes last, so it runs only
    // in a frame with a press.
    if (lastLevelButton && submitWasPressed() && mapScreenIsOnTop()) pressButtonUnderAvatar();
    return;
  }
  walkElapsed_ += Time::deltaTime();
  if (walkElapsed_ >= kWalkSeconds) arrive();
}

void MapAvatar::arrive() {
  // Read before standAt, which makes this button the standing one and ends the walk.
  GameObject* next = highestLevelButton.get();
  destinationPosition = positionOf(next);
  standAt(next);
  // Remembers the level this placement belongs to; MapSectionsUpdated compares against it.
  lastLevelId = highestUnlocked();
  if (next == nullptr) return;
  postButton(kAtLevelButton, next);
  // Reaching a level button reports a stop, while reaching another kind, such as a chat or chest
  // button, reports celebrating.
  NotificationServer::instance().postNotification(isMapLevelButton(next) ? kHasStopped : kCelebrating);
}

void MapAvatar::lateUpdate() {
  Transform* visible = avatar.get();
  if (visible == nullptr || !visible->gameObject()->activeInHierarchy()) return;
  if (isTravelling) {
    const float t = AnimationHelper::sharedCurve(AnimationCurveType::easeInEaseOut).evaluate(walkElapsed_ / kWalkSeconds);
    // Both ends are read anew each frame, so the avatar stays on its path while the map scrolls
    // under it. With the ends at x 100 and 300, a curve value of 0.25 puts it at 150.
    const Vector3 from = positionOf(lastLevelButton.get());
    const Vector3 to = positionOf(highestLevelButton.get());
    destinationPosition = from + (to - from) * t;
  } else if (const Transform* target = targetTransform.get()) {
    destinationPosition = target->position();
  } else {
    destinationPosition = {};
  }
  // Only x and y follow the button; the avatar's own depth is kept.
  const float z = visible->position().z;
  visible->setPosition({destinationPosition.x, destinationPosition.y, z});
}

// Jumps without a walk, and an unknown level changes nothing. highestLevelButton is not touched,
// so a later moveToHighestLevel walks from here.
void MapAvatar::moveToLevel(int levelNumber) {
  MapController* map = MapController::instance();
  LevelButton* button = map ? map->buttonForLevel(levelNumber) : nullptr;
  if (button == nullptr) return;
  standAt(button->gameObject());
  map->scrollToCenter(*button->gameObject(), false, false);
}

void MapAvatar::moveToNarrativeButton(NarrativeMapButton* mapButton) {
  if (mapButton == nullptr) {
    KDebug::LogError("[MapAvatar] Tried to moveToButton with a null levelButton");
    return;
  }
  standAt(mapButton->gameObject());
  if (MapController* map = MapController::instance()) map->scrollToCenter(*mapButton->gameObject(), false, false);
}

bool MapAvatar::isMapLevelButton(const GameObject* button) {
  if (button == nullptr) {
    KDebug::LogError("[MapAvatar] isMapLevelButton was given no button");
    return false;
  }
  return button->getComponent<LevelButton>() != nullptr;
}

// A press on the avatar goes to the highest level's button, even in mid-walk, whereas submit goes
// to the button it stands on.
void MapAvatar::avatarWasPressed() { press(highLevelButton()); }

void MapAvatar::pressButtonUnderAvatar() { press(lastLevelButton.get()); }

// A level, chat or chest button's press; anything else answers nothing.
void MapAvatar::press(GameObject* button) {
  if (button == nullptr) return;
  if (LevelButton* level = button->getComponent<LevelButton>()) {
    level->levelButtonWasPressed();
  } else if (NarrativeMapButton* narrative = button->getComponent<NarrativeMapButton>()) {
    narrative->levelButtonWasPressed();
  }
}

// The old buttons are forgotten before placing. With lastLevelButton empty, moveToHighestLevel
// sets the avatar down directly instead of walking from a button of the previous sections.
void MapAvatar::MapSectionsReloaded() {
  lastLevelId = -1;
  lastLevelButton = Ref<GameObject>();
  highestLevelButton = Ref<GameObject>();
  moveToHighestLevel();
}

void MapAvatar::MapSectionsUpdated() {
  const int highest = highestUnlocked();
  if (highest == 2 && !highestLevelButton) return;
  // Once a button is known, it is placed again only if the highest level is still the one
  // recorded. If 7 was recorded and 8 is now unlocked, the avatar stays put here instead of
  // jumping ahead.
  if (highestLevelButton && highest != lastLevelId) return;
  cancelWalk();
  // On a wide screen a running walk is still cancelled, but the avatar is not placed again.
  if (ResolutionController::isWideScreen) return;
  UpdateHighLevelButton();
  GameObject* next = highestLevelButton.get();
  if (next == nullptr) {
    lastLevelButton = Ref<GameObject>();
    targetTransform = Ref<Transform>();
    showAvatar(false);
    return;
  }
  showAvatar(true);
  lastLevelId = highest;
  // standAt comes before the notifications, so listeners find the avatar's state already settled
  // on the new button.
  standAt(next);
  NotificationServer::instance().postNotification(kHasStopped);
  postButton(kAtLevelButton, next);
}

}  // namespace carom
