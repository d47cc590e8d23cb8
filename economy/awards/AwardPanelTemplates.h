#pragma once

namespace carom {

class Transform;

// The recipes of the award panels, "GenericAwardPanel" and "LoadoutAwardPanel", and of the coin
// their bursts are made of ("AwardCoin").
class AwardPanelTemplates {
 public:
  static constexpr const char* kCoinTemplate = "AwardCoin";

  static void registerAll();
  // Registers the recipes and builds both panels, parked, under the interface root.
  static void buildPanels(Transform* root);
};

}  // namespace carom
