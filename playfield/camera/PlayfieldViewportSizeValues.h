#pragma once

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class RectTransform;

// Measures an interface rectangle in the gameplay camera's viewport (0..1 across and up), for
// effects that must cover the playfield's part of the screen.
class PlayfieldViewportSizeValues : public SingletonComponent<PlayfieldViewportSizeValues> {
 public:
  Ref<RectTransform> targetRectangle;

  // The rectangle's width and height as viewport fractions; zero without a rectangle or camera.
  Vector2 getSize() const;
  // The viewport point of the rectangle's lower-left corner, its height raised by a twentieth.
  Vector2 getOffset() const;

 private:
  bool measurable() const;
};

}  // namespace carom
