#pragma once

#include <vector>

#include "devtools/tasks/AutotestLootButton.h"

namespace carom {

// The level detail screen: while a lesson points at a boost only the boost buttons are drawn from.
class AutotestLevelDetailPanel : public AutotestLootButton {
 public:
  static constexpr const char* kHighlightPanel = "playfieldHighlightPanel";

  std::vector<LootEntry> boostOnlyButtons;

  void pickButton() override;
  void fillTable() override;
};

}  // namespace carom
