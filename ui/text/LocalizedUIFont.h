#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// Gives a text element the current language's font when it starts and whenever it is enabled.
class LocalizedUIFont : public Component {
 public:
  Ref<Text> myText;

  void updateText();

 protected:
  void start() override { updateText(); }
  void onEnable() override { updateText(); }
};

}  // namespace carom
