#include "ui/panels/PanelBars.h"

#include "engine/logging/KDebug.h"

namespace carom {

std::shared_ptr<PanelBars>& PanelBars::installed() {
  static std::shared_ptr<PanelBars> bars = std::make_shared<PanelBars>();
  return bars;
}

PanelBars& PanelBars::current() { return *installed(); }

void PanelBars::install(std::shared_ptr<PanelBars> bars) {
  installed() = bars ? std::move(bars) : std::make_shared<PanelBars>();
}

void PanelBars::standingIn() {
  static bool said = false;
  if (said) return;
  said = true;
  KDebug::LogWarning("[PanelBars] Not installed; panels set only the close button");
}

}  // namespace carom
