/*
 * Carries one level's details through the menu into the panel, then starts that level if the
 * rewarded video pays out. showLastLifeAdPanel wraps the details as the context, and
 * setPanelContext unpacks them into the fields that adWasCompleted later passes to the map.
 * Cancelling and a failed video share one way out, through the close button.
 */
#include "screens/adverts/LastLifeAdPanel.h"

#include "economy/hearts/LifeDisplayBar.h"
#include "engine/scheduling/AnimationHelper.h"
#include "meta/mapscreen/LevelDetailContext.h"
#include "meta/mapscreen/MapPanel.h"
#include "services/adverts/Adverts.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {

void LastLifeAdPanel::showLastLifeAdPanel(int levelNumber, const std::string& revision, const std::string& map) {
  MenuController::showUI(kPanelName, LevelDetailContext{.levelNumber = levelNumber, .levelRevision = revision, .map = map});
}

void LastLifeAdPanel::setPanelContext(const std::any& context) {
  const LevelDetailContext* given = contextAs<LevelDetailContext>(context);
  if (given == nullptr) return;
  level = given->levelNumber;
  // An absent revision or map becomes an empty string, because the fields are plain strings.
  revision = given->levelRevision.value_or("");
  map = given->map.value_or("");
}

void LastLifeAdPanel::panelWillMoveIn() {
  if (LifeDisplayBar* bar = lifeBar.get()) bar->updateLivesDisplay(0);
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logEventAdOffered(true, kPlacement);
  characterState_ = "Character_UI_WaveHelloStatic";
}

void LastLifeAdPanel::panelDidMoveIn() {
  // The panel may be gone when the delay ends, so the wave starts only if the reference still
  // resolves.
  const Ref<LastLifeAdPanel> self(this);
  AnimationHelper::playAfterDelay(this, kWaveDelay, [self] {
    if (LastLifeAdPanel* panel = self.get()) panel->characterState_ = "Character_UI_WaveHello";
  });
}

void LastLifeAdPanel::watchAdWasPressed() {
  const Ref<LastLifeAdPanel> self(this);
  // The failure handler is static and needs no panel, while the payout must find the panel alive
  // to read its level.
  Adverts::current().showVideoAdWithWait(kPlacement, &LastLifeAdPanel::adFailed, [self](int) {
    if (LastLifeAdPanel* panel = self.get()) panel->adWasCompleted();
  });
}

void LastLifeAdPanel::adWasCompleted() {
  MapPanel::forceStartLevel(level, revision, map);
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logEventPostAdAction(true, kPlacement);
}

void LastLifeAdPanel::cancelWasPressed() { adFailed(); }

void LastLifeAdPanel::adFailed() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonWasPressed();
}

}  // namespace carom
