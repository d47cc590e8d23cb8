#pragma once

#include <string>

#include "platform/core/Component.h"

namespace carom {

// Sets the editor's frame when its panel shows: the close button, and the title bar with the
// panel's title (a text key), hidden for a panel without one.
class LevelEditorButtonTwiddler : public Component {
 public:
  bool showClose = false;
  std::string title;

 protected:
  void awake() override;

 private:
  void applyFrame();
};

}  // namespace carom
