#pragma once

#include <algorithm>
#include <vector>

#include "levels/kinds/BlockKinds.h"

namespace carom {

// The blocks of one built row: shows or hides them together and tells whether any block, or any
// solid block, is left. Layout is the board's block layout, reached through a pointer: it offers
// blockIsActive() (false once the block went back to its pool), pooledType(), currentType(),
// setObjectActive(bool) and showDisplayCountLabelIfRelevant(bool). Entries whose block went back to
// the pool stay until a cleaning operation drops them.
template <class Layout>
class RowClearChecker {
 public:
  void addBlock(Layout* layout) {
    activeBlocks.push_back(layout);
    if (BlockKinds::blockTypeIsSolid(layout->pooledType())) activeSolidBlocks.push_back(layout);
  }

  void removeBlock(Layout* layout) {
    eraseFirst(activeBlocks, layout);
    if (BlockKinds::blockTypeIsSolid(layout->pooledType())) eraseFirst(activeSolidBlocks, layout);
  }

  // A new solid block replacing one that was not in the solid list stays out of it.
  void replaceBlock(Layout* oldLayout, Layout* newLayout) {
    if (eraseFirst(activeBlocks, oldLayout)) activeBlocks.push_back(newLayout);
    if (eraseFirst(activeSolidBlocks, oldLayout) && BlockKinds::blockTypeIsSolid(newLayout->pooledType())) {
      activeSolidBlocks.push_back(newLayout);
    }
  }

  bool rowIsActive() { return !dropInactive(activeBlocks).empty(); }
  bool rowIsActiveWithSolidBlocks() { return !dropInactive(activeSolidBlocks).empty(); }

  void checkListsForCleaning() {
    dropInactive(activeBlocks);
    dropInactive(activeSolidBlocks);
  }

  void showHideBlocks(bool showThem) {
    for (Layout* layout : activeBlocks) {
      layout->setObjectActive(showThem);
      layout->showDisplayCountLabelIfRelevant(showThem && BlockKinds::blockTypeIsSolid(layout->currentType()));
    }
  }

  std::vector<Layout*> activeBlocks;
  std::vector<Layout*> activeSolidBlocks;

 private:
  static bool eraseFirst(std::vector<Layout*>& list, Layout* layout) {
    const auto found = std::find(list.begin(), list.end(), layout);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
  }

  static std::vector<Layout*>& dropInactive(std::vector<Layout*>& list) {
    for (auto i = list.size(); i-- > 0;) {
      if (!list[i]->blockIsActive()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return list;
  }
};

}  // namespace carom
