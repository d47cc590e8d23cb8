#pragma once

#include <functional>
#include <string>

#include "platform/core/Vector.h"
#include "platform/render/Rgba.h"

namespace carom {

class Button;
class GameObject;
class InputField;
class Text;
class Transform;

// The pieces the editor's panels are laid out from, in units of the 1080 x 1920 layout.
class EditorPanelParts {
 public:
  // A full-screen editor panel: backdrop, panel mover and the frame's title (a text key) and close
  // button. A panel that closes stands over the panel it was opened from.
  static Transform* panelRoot(GameObject& root, const std::string& titleKey, bool showClose);
  // A button with a localised caption that runs press.
  static Button* action(const std::string& name, Transform* parent, const std::string& captionKey, Rgba colour,
                        Vector2 size, Vector2 at, std::function<void()> press);
  // A button showing a sign ("+", "-", "<") rather than a word.
  static Button* symbol(const std::string& name, Transform* parent, const std::string& sign, Rgba colour, Vector2 size,
                        Vector2 at, std::function<void()> press);
  // A localised heading.
  static Text* caption(const std::string& name, Transform* parent, const std::string& key, Vector2 size, Vector2 at,
                       int fontSize);
  static InputField* field(const std::string& name, Transform* parent, Vector2 size, Vector2 at);
  // A container that lays its children out in a grid of that many columns, from its upper left.
  static Transform* grid(const std::string& name, Transform* parent, Vector2 size, Vector2 at, Vector2 cell,
                         int columns);
  // A container that stacks its children from the top.
  static Transform* column(const std::string& name, Transform* parent, Vector2 size, Vector2 at, float spacing);
};

}  // namespace carom
