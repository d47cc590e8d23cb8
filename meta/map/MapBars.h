#pragma once

#include "ui/panels/PanelBars.h"

namespace carom {

// The panels' bar settings as far as the map goes: a panel that wants the map shows it, others hide
// it. The other bars stay neutral until the game has them.
class MapBars : public PanelBars {
 public:
  void enableMap(bool doEnable) override;
};

}  // namespace carom
