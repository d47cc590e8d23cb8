#pragma once

namespace carom {

class Transform;

// The recipe of "InteractionPanel": a clear layer over the playfield that catches the pick's tap,
// the instructions in a card at the top and the cancel control.
class InteractionPanelTemplate {
 public:
  static void registerAll();
  // Registers the recipe and builds the panel under the interface root.
  static void buildPanel(Transform* root);
};

}  // namespace carom
