#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/render/Rgba.h"

namespace carom {

class Image;
class Text;
class Transform;

// A list of texts behind a button: the button shows the chosen one, a press opens the list (in
// columns, in the middle of the screen, over everything), a press on an entry chooses it and
// tells the listener. The program may choose without telling.
class EditorDropdown : public Component {
 public:
  using Listener = std::function<void(int index)>;

  Ref<Text> label;
  Ref<Image> face;
  Ref<Transform> list;
  Vector2 entrySize{300, 64};
  int columns = 1;
  std::vector<std::string> options;
  int value = 0;
  Listener onValueChanged;

  // Builds the button and its hidden list on a new object under parent.
  static EditorDropdown* create(const std::string& name, Transform* parent, Vector2 size, Vector2 at, Vector2 entry,
                                int listColumns);

  void setOptions(std::vector<std::string> texts);
  void setValueWithoutNotify(int index);
  const std::string& currentText() const;
  void setColour(Rgba colour);
  void toggleList();
  void choose(int index);

 protected:
  // The open list stands under the interface's root, not under the button.
  void onDestroy() override;

 private:
  void showLabel();
};

}  // namespace carom
