/*
 * Draws a world's tile from its completion state and opens the selfie when a completed one is
 * pressed. theWorld has to be set before updateDisplay, which leaves the selfie object on or off;
 * isShowingSelfie later reads that state back.
 */
#include "screens/progress/ProgressPanelSelfie.h"

#include "engine/logging/KDebug.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/WorldMeta.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/selfies/SelfiePanel.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

void ProgressPanelSelfie::updateDisplay() {
  if (!theWorld) {
    KDebug::LogError("[ProgressPanelSelfie] no world set on " + gameObject()->name());
    return;
  }
  if (Text* title = worldTitle.get()) title->text = theWorld->localizedTitle();
  const LevelController* levels = LevelController::instance();
  const bool completed = levels != nullptr && levels->worldIsCompleted(theWorld->worldID);
  if (Image* selfie = selfieImage.get()) {
    // The sprite is replaced only for a completed world; otherwise the image is just switched off
    // below.
    if (completed) {
      Sprite art = PanelStyle::vectorSprite(theWorld->selfieSvgName);
      selfie->sprite = art.empty() ? PanelStyle::vectorSprite(kCompletedArt) : art;
    }
    selfie->gameObject()->setActive(completed);
  }
  if (GameObject* locked = lockedImage.get()) locked->setActive(!completed);
}

// Tells the state of the last updateDisplay, not the world's current one. A tile without an image
// counts as not showing.
bool ProgressPanelSelfie::isShowingSelfie() const {
  const Image* selfie = selfieImage.get();
  return selfie != nullptr && selfie->gameObject()->activeSelf();
}

void ProgressPanelSelfie::selfieButtonWasPressed() {
  const LevelController* levels = LevelController::instance();
  // Completion is asked again here and not taken from the tile. A completed world that shows the
  // shared frame passes this test, but with no art of its own it opens nothing.
  if (!theWorld || levels == nullptr || !levels->worldIsCompleted(theWorld->worldID)) return;
  // Selfies are part of the game's art, loaded with it.
  if (!PanelStyle::vectorSprite(theWorld->selfieSvgName).empty())
    SelfiePanel::showSelfiePanel(theWorld->localizedTitle(), theWorld->selfieSvgName, nullptr);
}

}  // namespace carom
