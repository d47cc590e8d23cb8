/*
 * Opens and runs the award for a completed world. awardSelfie reports the world to LevelController
 * before it opens the panel with an AwardContext. setPanelContext turns the context's worldID into
 * the WorldMeta held in theWorld, which the later capture and the share press both depend on.
 */
#include "screens/selfies/SelfieAwardPanel.h"

#include "economy/awards/AwardContext.h"
#include "engine/config/EnvironmentController.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/WorldMeta.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/selfies/SelfieShareText.h"
#include "services/sharing/ShareCamera.h"
#include "services/sharing/ShareController.h"
#include "ui/localization/LocalizationController.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

void SelfieAwardPanel::awardSelfie(const std::string& worldID, std::function<void()> completion) {
  if (LevelController* levels = LevelController::instance()) levels->worldDidComplete(worldID);
  MenuController::showUI(kPanelName, AwardContext{.action = std::move(completion), .amount = 0, .worldID = worldID});
}

void SelfieAwardPanel::setPanelContext(const std::any& context) {
  AwardPanelBase::setPanelContext(context);
  const AwardContext* award = contextAs<AwardContext>(context);
  if (MapPanel* map = MapPanel::instance()) map->hideTabs();
  showWorld(award ? award->worldID : std::string());
}

void SelfieAwardPanel::forceWorldChange(const std::string& worldID) { showWorld(worldID); }

void SelfieAwardPanel::showWorld(const std::string& worldID) {
  // An unknown ID, or no LevelController, leaves theWorld null and the banner and picture as they
  // were; capture and sharing then do nothing.
  LevelController* levels = LevelController::instance();
  theWorld = levels ? levels->worldWithID(worldID) : nullptr;
  if (!theWorld) return;
  if (Text* banner = bannerLabel.get())
    banner->text = SelfieShareText::withWorld("menu_world_selfie", theWorld->localizedTitle());
  if (Image* selfie = selfieImage.get()) selfie->sprite = PanelStyle::vectorSprite(theWorld->selfieSvgName);
}

void SelfieAwardPanel::panelDidMoveIn() {
  AwardPanelBase::panelDidMoveIn();
  // Hidden at each move-in, so a button from an earlier opening cannot stay up before the new
  // capture has succeeded.
  setActive(shareButton, false);
  if (!EnvironmentController::instance().boolForKey("enable selfie sharing", false) || !theWorld) return;
  // The callback holds a Ref and looks the panel up again, because the panel may be gone by the
  // time the capture reports back.
  ShareCamera::screenShot(-1, -1, theWorld->selfieSvgName, [self = Ref<SelfieAwardPanel>(this)](bool captured) {
    if (SelfieAwardPanel* panel = self.get()) setActive(panel->shareButton, captured);
  });
}

void SelfieAwardPanel::shareButtonWasPressed() {
  if (!theWorld) return;
  ShareController::ShareScreenshot(SelfieShareText::pick(tweetKeys, theWorld->localizedTitle()));
}

}  // namespace carom
