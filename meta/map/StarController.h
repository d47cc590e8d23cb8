#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class Image;

// One star: an empty picture and a full one. Shared by the level buttons and the best-score display.
class StarController : public Component {
 public:
  Ref<Image> emptyStar;
  Ref<GameObject> fullStar;
  bool showsWhenEmpty = true;
  bool starIsFull = false;

  // An empty star that does not show when empty hides its own object, and nothing here shows it again.
  void show(bool isFull);
  void hide() { show(false); }
};

}  // namespace carom
