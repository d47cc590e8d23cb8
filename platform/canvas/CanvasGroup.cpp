/*
 * Combines the groups from an object upwards, walking the parents for alpha but using a cached
 * list for interactability. Constructing or destroying a group reports a hierarchy change, so a
 * chain refills its list before reading pointers to groups that are gone.
 */
#include "platform/canvas/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/HierarchyRevision.h"

namespace carom {

CanvasGroup::CanvasGroup() { HierarchyRevision::changed(); }

CanvasGroup::~CanvasGroup() { HierarchyRevision::changed(); }

float CanvasGroup::alphaFor(const GameObject& object) {
  float alpha = 1.0f;
  for (const Transform* t = object.transform(); t; t = t->parent()) {
    const CanvasGroup* group = t->gameObject()->getComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    alpha *= group->alpha;
    if (group->ignoreParentGroups) break;
  }
  return alpha;
}

bool CanvasGroupChain::interactableFor(const GameObject& object) {
  // Only the revision is compared, not the object, so a chain must be asked about the same object
  // each time.
  if (revision_ != HierarchyRevision::current()) {
    groups_.clear();
    for (const Transform* t = object.transform(); t; t = t->parent()) {
      if (const CanvasGroup* group = t->gameObject()->getComponent<CanvasGroup>()) groups_.push_back(group);
    }
    revision_ = HierarchyRevision::current();
  }
  // Enabled and the flags are read afresh: the game sets them directly.
  for (const CanvasGroup* group : groups_) {
    if (!group->enabled()) continue;
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

}  // namespace carom
