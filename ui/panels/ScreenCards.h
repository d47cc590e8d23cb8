#pragma once

#include <string>

#include "platform/canvas/Button.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class GameObject;
class RectTransform;
class Text;
class Transform;

// Pieces the in-level screens' recipes share: the sliding card panel, groups, bold labels and
// buttons bound to a component's handler.
class ScreenCards {
 public:
  // root becomes a full-screen panel (modal or not) with a dimmed backdrop and a tall card sliding
  // up; cards look best near the art's 9:13.
  static RectTransform* panelCard(GameObject& root, Vector2 cardSize, bool modal);
  static GameObject* group(const std::string& name, Transform* parent, Vector2 size, Vector2 position);
  static Text* boldLabel(const std::string& name, Transform* parent, Vector2 size, Vector2 position, int fontSize,
                         const std::string& text);

  template <class T>
  static void bind(Button* button, T* target, void (T::*method)()) {
    const Ref<T> ref(target);
    button->onClick().connect([ref, method] {
      if (T* t = ref.get()) (t->*method)();
    });
  }
};

}  // namespace carom
