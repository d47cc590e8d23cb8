#pragma once

#include "platform/core/Component.h"

namespace carom {

// Keeps the editor's portrait layout whole in any window: a window wider than the layout fits it by
// height, a narrower one by width. On a canvas with a scaler.
class EditorCanvasFit : public Component {
 protected:
  void update() override;
};

}  // namespace carom
