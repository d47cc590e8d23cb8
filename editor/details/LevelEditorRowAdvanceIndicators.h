#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class Transform;

// A row of marks, one per row a level shows at its start: made from their recipe under the holder
// and kept in a pool between uses.
class LevelEditorRowAdvanceIndicators : public Component {
 public:
  std::string indicatorTemplate;
  Ref<Transform> holder;
  Ref<GameObject> placeholder;
  std::vector<Ref<GameObject>> pool;
  std::vector<Ref<GameObject>> shown;

  void showAdvance(int count, int total);
  void reset();
  GameObject* nextPlaceholder();
};

}  // namespace carom
