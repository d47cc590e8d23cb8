#pragma once

namespace carom {

class MapPanel;
class Transform;

// The map screen's panel under the interface root: see-through, so presses reach the map below it,
// with the slots the daily item, the offer callouts and the star chest fill. Its bar settings show
// the map.
class MapPanelBuilder {
 public:
  static MapPanel* build(Transform* interfaceRoot);
};

}  // namespace carom
