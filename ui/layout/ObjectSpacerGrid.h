#pragma once

#include "platform/core/Component.h"

namespace carom {

class GameObject;

// Lays its active children out in a grid of `columns`, row by row from the top-left cell (or
// centred on the first row with `center`); rows step down in y, or in z with `swapYandZ`.
class ObjectSpacerGrid : public Component {
 public:
  int columns = 1;
  float verticalSpace = 0.0f;
  float horizontalSpace = 0.0f;
  bool center = false;
  bool swapYandZ = false;

  void spaceObjects();
  void placeObject(GameObject& object);
  void clearObjects();
};

}  // namespace carom
