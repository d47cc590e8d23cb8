#include "ui/panels/PanelUIButtonTwiddler.h"

#include "ui/panels/CloseButton.h"
#include "ui/panels/PanelBars.h"

namespace carom {

void PanelUIButtonTwiddler::apply() {
  // The close button first: showing it also hides the pause button, which the top bar may show again.
  CloseButton::show(showClose);
  PanelBars& bars = PanelBars::current();
  bars.showTopNavButtons(showTopNavButtons);
  bars.showPauseButton(showPause);
  bars.showTopBarBackdrop(showTopBarBackdrop);
  bars.showScore(showScore);
  bars.showBottomBarBackdrop(showBottomBarBackdrop);
  bars.showBottomBarMapBackdrop(showBottomBarMapBackdrop);
  bars.showBottomGameButtons(showBottomGameButtons);
  bars.showBottomNavButtons(showBottomNavButtons);
  bars.enableGameCamera(showGameCamera);
  bars.enableMap(showMapCamera);
}

}  // namespace carom
