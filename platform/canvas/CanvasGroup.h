#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace carom {

// Fades and gates a canvas subtree: alpha multiplies down the tree; when not interactable its
// selectables ignore presses; when not blocking raycasts its graphics are not hit.
class CanvasGroup : public Component {
 public:
  CanvasGroup();
  ~CanvasGroup() override;

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Starts the subtree afresh instead of combining with the groups above.
  bool ignoreParentGroups = false;

  // The combined state of the groups from this object up.
  static float alphaFor(const GameObject& object);
};

// The groups from one object up (the first on each object), found again only after the hierarchy
// changed: what a selectable asks every frame without walking its parents.
class CanvasGroupChain {
 public:
  // Whether the groups from `object` up let its selectables be pressed.
  bool interactableFor(const GameObject& object);

 private:
  std::vector<const CanvasGroup*> groups_;
  std::uint64_t revision_ = 0;
};

}  // namespace carom
