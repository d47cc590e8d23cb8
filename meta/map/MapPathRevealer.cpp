/*
 * Shows a section's route dots as the avatar moves. The first enable gathers the dots and shows or
 * hides them all by whether the section is already passed; each enable subscribes to two avatar
 * notes, one updating at once, the other dot by dot. Both end in UpdateNodes, which compares the
 * button's level with the section's range and, inside it, walks the dots in order up to the one
 * under the button. Progress lives in the dots' own active flags, so each update builds on the
 * last.
 */
#include "meta/map/MapPathRevealer.h"

#include <string>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/catalogue/LevelController.h"
#include "meta/map/LevelButton.h"
#include "meta/map/MapAvatar.h"
#include "meta/map/MapController.h"
#include "meta/map/MapSection.h"
#include "meta/map/NarrativeMapButton.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {
namespace {

GameObject* buttonOf(const std::any& note) {
  // The pointer form of any_cast gives null for any other payload type instead of throwing, so
  // such a note is ignored.
  const auto* button = std::any_cast<Ref<GameObject>>(&note);
  return button ? button->get() : nullptr;
}

// The rectangle a dot has to lie in: the button's first child's, else its own.
const RectTransform* buttonRect(const GameObject& button) {
  const Transform* transform = button.transform();
  const Transform* shape = transform->childCount() > 0 ? transform->child(0) : transform;
  return shape->gameObject()->getComponent<RectTransform>();
}

bool inside(const RectTransform& rect, const Transform& dot) {
  // The rectangle is in its own local space, so the dot's world position is converted before the
  // test.
  const Vector3 local = rect.transform()->inverseTransformPoint(dot.position());
  return rect.rect().contains({local.x, local.y});
}

}  // namespace

// Has to run before the component is enabled: without a section onEnable returns before
// subscribing, and setting one later does not subscribe.
void MapPathRevealer::Setup(MapSection* thisSection) { mapSection = Ref<MapSection>(thisSection); }

std::string MapPathRevealer::describe() const {
  const Transform* parent = transform()->parent();
  const Transform* grandparent = parent ? parent->parent() : nullptr;
  return gameObject()->name() + " of " + (grandparent ? grandparent->gameObject()->name() : std::string("nothing"));
}

void MapPathRevealer::onEnable() {
  const MapSection* section = mapSection.get();
  if (section == nullptr) {
    KDebug::LogError("[MapPathRevealer] No map section for the path " + describe());
    return;
  }
  // Filled once, hidden dots included, so a later enable keeps the dots as they were. This order
  // is the one UpdateNodes walks and reveals in.
  if (nodes.empty()) {
    for (Image* dot : gameObject()->getComponentsInChildren<Image>(true)) nodes.emplace_back(dot);
    LevelController* catalogue = LevelController::instance();
    const MapController* map = MapController::instance();
    // With an endLevel of 20, a highest unlocked level of 20 already shows the whole path. Without
    // a catalogue the path starts hidden.
    const bool passed = catalogue != nullptr &&
                        catalogue->highestLevelUnlocked(map ? map->mapID() : std::nullopt) >= section->endLevel;
    setAll(passed);
  }
  NotificationServer& server = NotificationServer::instance();
  subscriptions_.push_back(server.subscribe(gameObject(), MapAvatar::kAtLevelButton,
                                            NotificationServer::Action([this](const std::any& note) {
                                              UpdateNodesImmediately(note);
                                            })));
  subscriptions_.push_back(server.subscribe(gameObject(), MapAvatar::kMoveTowardsLevelButton,
                                            NotificationServer::Action([this](const std::any& note) {
                                              UpdateNodesWithAnimation(note);
                                            })));
}

void MapPathRevealer::onDisable() {
  subscriptions_.clear();
  cancelReveals();
}

void MapPathRevealer::cancelReveals() {
  for (const RoutineHandle& reveal : pendingReveals_) stopRoutine(reveal);
  pendingReveals_.clear();
}

void MapPathRevealer::setAll(bool shown) {
  for (const Ref<Image>& dot : nodes) {
    if (Image* image = dot.get()) image->gameObject()->setActive(shown);
  }
}

void MapPathRevealer::EnableAll() { setAll(true); }

void MapPathRevealer::DisableAll() { setAll(false); }

void MapPathRevealer::UpdateNodesImmediately(const std::any& note) {
  if (GameObject* button = buttonOf(note)) UpdateNodes(button, false);
}

void MapPathRevealer::UpdateNodesWithAnimation(const std::any& note) {
  if (GameObject* button = buttonOf(note)) UpdateNodes(button, true);
}

// A chat after level 12 counts as 13, since reaching it means the path beyond 12 is walked.
// Anything that is neither kind of button gives -1.
int MapPathRevealer::GetLevelNumberFromMapObject(const GameObject* mapObject) {
  if (mapObject == nullptr) return -1;
  if (const LevelButton* level = mapObject->getComponent<LevelButton>()) return level->levelNumber;
  if (const NarrativeMapButton* narrative = mapObject->getComponent<NarrativeMapButton>())
    return narrative->unlockAfterLevel + 1;
  return -1;
}

void MapPathRevealer::UpdateNodes(GameObject* mapButton, bool isAnimatingActivation) {
  if (nodes.empty()) return;
  if (mapButton == nullptr) {
    KDebug::LogError("[MapPathRevealer] No button to reveal the path to for " + describe());
    return;
  }
  const MapSection* section = mapSection.get();
  if (section == nullptr) return;
  // Reveals still waiting for the previous button would otherwise light dots after this update,
  // even after DisableAll. Their dots are still inactive, so the scan below collects them again.
  cancelReveals();
  const int level = GetLevelNumberFromMapObject(mapButton);
  // For a section of levels 10 to 20, a button of level 9 hides every dot, 20 shows them all, and
  // 14 goes on to the scan.
  if (level < section->startLevel) {
    DisableAll();
  } else if (level >= section->endLevel) {
    EnableAll();
  } else if (const RectTransform* rect = buttonRect(*mapButton)) {
    std::vector<Ref<Image>> hidden;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      Image* dot = nodes[i].get();
      if (dot == nullptr) {
        KDebug::LogError("[MapPathRevealer] Missing path dot " + std::to_string(i) + " in " + describe());
        continue;
      }
      // Dots already shown are passed over before the position test, so only a hidden dot can end
      // the scan.
      if (dot->gameObject()->activeSelf()) continue;
      hidden.push_back(nodes[i]);
      if (inside(*rect, *dot->transform())) break;
    }
    // A lone hidden dot is left alone, as when the first one found already lies under the button.
    if (hidden.size() >= 2) {
      for (std::size_t i = 0; i < hidden.size(); ++i) {
        const Ref<Image> dot = hidden[i];
        // Holds a Ref rather than the pointer, because the dot may be gone by the time a delayed
        // reveal runs.
        const auto show = [dot] {
          if (Image* image = dot.get()) image->gameObject()->setActive(true);
        };
        // The first dot has no delay and each next one waits an interval longer: three dots show
        // after 0, 1 and 2 intervals. The handles are kept for cancelReveals.
        if (isAnimatingActivation) {
          if (const auto reveal = AnimationHelper::playAfterDelay(this, static_cast<float>(i) * kRevealInterval, show))
            pendingReveals_.push_back(*reveal);
        } else {
          show();
        }
      }
    }
  } else {
    KDebug::LogError("[MapPathRevealer] The button " + mapButton->name() + " has no rectangle for " + describe());
  }
  // The first animated update is repeated without animation once the avatar stops travelling; a
  // missing avatar counts as stopped. Passing false keeps the repeat from scheduling another.
  if (isFirstActivation && isAnimatingActivation) {
    const Ref<GameObject> button(mapButton);
    AnimationHelper::playWhenFalse(
        this, [] { const MapAvatar* avatar = MapAvatar::instance(); return avatar != nullptr && avatar->isTravelling; },
        [this, button] {
          if (GameObject* target = button.get()) UpdateNodes(target, false);
        });
  }
  // The early returns above leave the flag set, so an update without dots, button or section does
  // not use up the first activation.
  isFirstActivation = false;
}

}  // namespace carom
