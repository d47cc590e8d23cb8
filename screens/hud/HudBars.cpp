/*
 * Passes a panel's bar settings on to the two bars, holding no state of its own. Most calls go to
 * the bars' static functions, while the two bottom backdrops are reached through the current
 * bottom bar.
 */
#include "screens/hud/HudBars.h"

#include "platform/core/GameObject.h"
#include "screens/hud/BottomBar.h"
#include "screens/hud/TopBar.h"

namespace carom {

void HudBars::showTopNavButtons(bool shown) { TopBar::showNavButtons(shown); }
void HudBars::showPauseButton(bool shown) { TopBar::showPause(shown); }
void HudBars::showTopBarBackdrop(bool shown) { TopBar::showBarBackdropMenu(shown); }
void HudBars::showScore(bool shown) { TopBar::showScore(shown); }

void HudBars::showBottomBarBackdrop(bool shown) {
  BottomBar* bar = BottomBar::bar();
  // Without a bar or its backdrop the call does nothing, and the setting is not kept for later.
  if (GameObject* backdrop = bar ? bar->barBackdropMenu.get() : nullptr) backdrop->setActive(shown);
}

void HudBars::showBottomBarMapBackdrop(bool shown) {
  BottomBar* bar = BottomBar::bar();
  if (GameObject* backdrop = bar ? bar->barBackdropMap.get() : nullptr) backdrop->setActive(shown);
}

void HudBars::showBottomGameButtons(bool shown) { BottomBar::showGameButtons(shown); }
void HudBars::showBottomNavButtons(bool shown) { BottomBar::showNavButtons(shown); }

}  // namespace carom
