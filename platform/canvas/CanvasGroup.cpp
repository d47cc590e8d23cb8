#include "platform/canvas/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace carom {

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

bool CanvasGroup::interactableFor(const GameObject& object) {
  for (const Transform* t = object.transform(); t; t = t->parent()) {
    const CanvasGroup* group = t->gameObject()->getComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

}  // namespace carom
