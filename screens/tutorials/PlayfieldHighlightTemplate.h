#pragma once

namespace carom {

class PlayfieldHighlightPanel;
class Transform;

// The recipe of the highlight overlay ("PlayfieldHighlightPanel"), built once into the interface,
// above the bars and the screens it dims.
class PlayfieldHighlightTemplate {
 public:
  static PlayfieldHighlightPanel* build(Transform* interfaceRoot);
};

}  // namespace carom
