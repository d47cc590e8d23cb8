#pragma once

#include "meta/map/MapBars.h"

namespace carom {

// A panel's bar settings as the top and bottom bars apply them. The game camera and the map keep
// the map bars' answers.
class HudBars : public MapBars {
 public:
  void showTopNavButtons(bool shown) override;
  void showPauseButton(bool shown) override;
  void showTopBarBackdrop(bool shown) override;
  void showScore(bool shown) override;
  void showBottomBarBackdrop(bool shown) override;
  void showBottomBarMapBackdrop(bool shown) override;
  void showBottomGameButtons(bool shown) override;
  void showBottomNavButtons(bool shown) override;
};

}  // namespace carom
