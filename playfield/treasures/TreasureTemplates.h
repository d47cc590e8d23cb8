#pragma once

namespace carom {

class TreasureDropper;

// The falling treasures' templates: each kind's art over a small dynamic body on the treasure
// layer, which meets only the lower edge.
struct TreasureTemplates {
  // Registers the templates and hands the dropper their names.
  static void addTo(TreasureDropper& dropper);
};

}  // namespace carom
