#pragma once

#include <any>
#include <optional>
#include <string>

#include "platform/canvas/Button.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class ShopBundleButton;

// The rotating special offer (panel "SpecialOfferPanel"): one shop entry filled with the current
// offer in the mini-shop look. Its context says whether the player opened it (the map button),
// which alone enables the full-panel button behind the offer. Main thread only.
class SpecialOfferPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "SpecialOfferPanel";

  Ref<ShopBundleButton> shopButtonTemplate;
  Ref<Button> backgroundButton;

  static void showOffer(bool isPlayerDriven);

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  // Binds the showing entry to a catalogue item and redraws it (test bot).
  void forceItemChange(const std::string& itemID);
  // "ShopButtonDidCompleteTransaction": the shared close button is pressed.
  void transactionDidComplete();

 protected:
  void awake() override;

 private:
  void fill(std::optional<std::string> forcedItemID);

  bool isPlayerDriven_ = false;
};

}  // namespace carom
