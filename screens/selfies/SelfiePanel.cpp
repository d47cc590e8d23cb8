/*
 * Shows a world's selfie again. The opening arguments travel in a SelfieContext, which
 * setPanelContext unpacks into fields; panelWillMoveIn then fills the panel, panelDidMoveIn takes
 * the picture and starts the animator, and panelDidMoveOut runs the caller's completion. The steps
 * rely on that order.
 */
#include "screens/selfies/SelfiePanel.h"

#include "engine/config/EnvironmentController.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/selfies/SelfieShareText.h"
#include "services/sharing/ShareCamera.h"
#include "services/sharing/ShareController.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

bool selfieSharing() { return EnvironmentController::instance().boolForKey("enable selfie sharing", false); }

}  // namespace

void SelfiePanel::showSelfiePanel(const std::string& theWorldName, const std::string& selfieSVG,
                                  std::function<void()> done) {
  MenuController::showUI(kPanelName, SelfieContext{theWorldName, selfieSVG, std::move(done)});
}

void SelfiePanel::setPanelContext(const std::any& context) {
  // Without a SelfieContext all three fields are emptied, so nothing from an earlier opening
  // carries over.
  const SelfieContext* selfie = contextAs<SelfieContext>(context);
  worldName = selfie ? selfie->worldName : std::string();
  svgToShow = selfie ? selfie->selfieSVG : std::string();
  completion = selfie ? selfie->action : nullptr;
}

void SelfiePanel::panelWillMoveIn() {
  if (Text* header = headerText.get()) header->text = worldName;
  if (Image* selfie = shareImage.get()) selfie->sprite = PanelStyle::vectorSprite(svgToShow);
  // Rewinds the animation and takes the cover off, since a failed capture closes the panel with
  // whiteThing still on.
  if (SimpleAnimator* slide = animator.get()) slide->stopAndMoveToFront();
  setActive(whiteThing, false);
  setActive(shareButton, selfieSharing());
  setActive(shareButtonContainer, selfieSharing());
}

void SelfiePanel::panelDidMoveIn() {
  setActive(whiteThing, true);
  // Runs even when sharing is off, unlike on the award panel: the callback is what lifts the white
  // cover and plays the animator, so the selfie's entrance waits for it.
  ShareCamera::screenShot(-1, -1, svgToShow, [self = Ref<SelfiePanel>(this)](bool captured) {
    SelfiePanel* panel = self.get();
    if (panel == nullptr) return;
    if (!captured) {
      MenuController::popUI();
      return;
    }
    setActive(panel->whiteThing, false);
    if (SimpleAnimator* slide = panel->animator.get()) slide->playForward();
  });
}

void SelfiePanel::panelDidMoveOut() {
  if (auto done = std::move(completion)) done();
  completion = nullptr;
}

void SelfiePanel::shareButtonWasPressed() {
  ShareController::ShareScreenshot(SelfieShareText::pick(tweetKeys, worldName));
}

void SelfiePanel::closeButtonWasPressed() { MenuController::popUI(); }

}  // namespace carom
