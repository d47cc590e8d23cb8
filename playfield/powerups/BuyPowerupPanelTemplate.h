#pragma once

namespace carom {

class Transform;

// The recipes of the powerup panels: "BuyPowerupPanel" with a price on its button and
// "ClaimPowerupPanel" with a free claim.
class BuyPowerupPanelTemplate {
 public:
  static void registerAll();
  // Registers both recipes and builds both panels under the interface root.
  static void buildPanels(Transform* root);
};

}  // namespace carom
