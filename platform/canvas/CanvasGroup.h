#pragma once

#include "platform/core/Component.h"

namespace carom {

// Fades and gates a canvas subtree: alpha multiplies down the tree; when not interactable its
// selectables ignore presses; when not blocking raycasts its graphics are not hit.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Starts the subtree afresh instead of combining with the groups above.
  bool ignoreParentGroups = false;

  // The combined state of the groups from this object up.
  static float alphaFor(const GameObject& object);
  static bool interactableFor(const GameObject& object);
};

}  // namespace carom
