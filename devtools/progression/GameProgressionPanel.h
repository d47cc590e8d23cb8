#pragma once

#include <memory>

#include "devtools/progression/GameProgressionLevelDisplay.h"
#include "engine/collections/TypedObjectPool.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class RectTransform;

// Developer panel ("GameProgressionPanel"): every main-map level in one scrolling column with what
// the player meets there, so a designer can read the pacing of the whole game. The game it reads
// has booted already; the column is rebuilt each time the panel shows.
class GameProgressionPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "GameProgressionPanel";

  Ref<GameProgressionLevelDisplay> templateDisplay;
  Ref<RectTransform> content;

  // Lists levels 1 to "max level number in release"; answers how many.
  int bootCompletion();

 protected:
  void panelWillMoveIn() override { bootCompletion(); }

 private:
  std::unique_ptr<TypedObjectPool<GameProgressionLevelDisplay>> displayPool;
};

}  // namespace carom
