#pragma once

namespace carom {

class CompassPanel;
class Transform;

// The compass panel under the interface root: a card listing the worlds, each a button with its
// title, stars and first level, and a close button. Registers the world button's template.
class CompassPanelBuilder {
 public:
  static constexpr const char* kButtonTemplate = "CompassPanelButton";

  static CompassPanel* build(Transform* interfaceRoot);
};

}  // namespace carom
