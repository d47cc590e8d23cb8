#pragma once

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What a panel's bar settings switch outside the panel framework: the top and bottom bars, the
// game camera and the map. The game installs the implementation once those exist; every operation
// here is the neutral one, which says once that no bars are installed.
class PanelBars : public ServiceSlot<PanelBars> {
 public:
  virtual ~PanelBars() = default;

  virtual void showTopNavButtons(bool) { standingIn(); }
  virtual void showPauseButton(bool) { standingIn(); }
  virtual void showTopBarBackdrop(bool) { standingIn(); }
  virtual void showScore(bool) { standingIn(); }
  virtual void showBottomBarBackdrop(bool) { standingIn(); }
  virtual void showBottomBarMapBackdrop(bool) { standingIn(); }
  virtual void showBottomGameButtons(bool) { standingIn(); }
  virtual void showBottomNavButtons(bool) { standingIn(); }
  virtual void enableGameCamera(bool) { standingIn(); }
  virtual void enableMap(bool) { standingIn(); }

 private:
  static void standingIn();
};

}  // namespace carom
