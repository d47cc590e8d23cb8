#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class CraftingPattern;

// The reveal of a newly unlocked pattern with its claim button (panel "CraftingPatternUnlockPanel").
// Opened with a pattern id it shows that pattern; with "none" it awards and shows the oldest queued
// dropped pattern, and with nothing queued it logs and closes itself.
class CraftingPatternUnlockPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "CraftingPatternUnlockPanel";
  static constexpr const char* kCraftingButtonTutorialKey = "craftingButtonTutorialNeedsToBeShown";

  Ref<Image> icon;
  Ref<Image> rarityBadge;
  Ref<Text> nameLabel;
  std::shared_ptr<CraftingPattern> thePattern;
  std::optional<std::string> patternName;

  static void showPatternUnlockPanel(std::string_view patternToUnlock);

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  // Binds the panel; true when it shows a pattern.
  bool updatePattern(std::optional<std::string> patternToUnlock);
  void claimButtonWasPressed();
};

}  // namespace carom
