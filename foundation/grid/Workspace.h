#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;

// Marks authoring-only content: the object holding it, and everything under it, is destroyed the
// moment the component wakes, so none of it ever takes part in play.
class Workspace : public Component {
 public:
  // Set by the scene; nothing reads it.
  Ref<GameObject> floorLoadingZone;

 protected:
  void awake() override;
};

}  // namespace carom
