#pragma once

#include <string>

#include "platform/core/Vector.h"
#include "platform/render/Rgba.h"

namespace carom {

class Button;
class RectTransform;
class Text;
class Transform;

// The editor's look: the game's palette on a denser layout of small buttons, for a designer with a
// mouse. Sizes are units of the 1080 x 1920 reference layout.
class EditorStyle {
 public:
  static constexpr int kLabelSize = 34;
  // An element of that size centred at the position, relative to its parent's centre.
  static RectTransform* placed(const std::string& name, Transform* parent, Vector2 size, Vector2 position);
  // A flat button whose label shows the text of the localisation key `caption`.
  static Button* button(const std::string& name, Transform* parent, const std::string& caption, Rgba colour,
                        Vector2 size, Vector2 position);
  static Text* label(const std::string& name, Transform* parent, Vector2 size, Vector2 position, int fontSize);
};

}  // namespace carom
