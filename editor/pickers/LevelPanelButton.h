#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Text;

// One level file of the level file list; a press sends "fileButtonWasPressed" with its name up.
class LevelPanelButton : public Component {
 public:
  static constexpr const char* kWasPressed = "fileButtonWasPressed";

  std::string fileName;
  Ref<Text> label;

  void setFileName(std::string_view theName);
  void buttonWasPressed();
};

}  // namespace carom
