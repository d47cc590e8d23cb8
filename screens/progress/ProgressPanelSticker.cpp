/*
 * Switches a sticker tile between its art and the locked picture, so that exactly one shows when
 * both are wired; theStickerMeta has to be set before updateDisplay, which otherwise returns
 * without touching the tile.
 */
#include "screens/progress/ProgressPanelSticker.h"

#include "engine/logging/KDebug.h"
#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"

namespace carom {

void ProgressPanelSticker::updateDisplay() {
  if (!theStickerMeta) {
    KDebug::LogError("[ProgressPanelSticker] no sticker set on " + gameObject()->name());
    return;
  }
  if (GameObject* name = stickerNameParent.get()) name->setActive(false);
  const bool unlocked = ProgressPanelNeighbours::current().isStickerUnlocked(theStickerMeta->stickerID);
  if (Image* art = stickerImage.get()) {
    art->sprite = theStickerMeta->art;
    art->gameObject()->setActive(unlocked);
  }
  if (GameObject* locked = lockedImage.get()) locked->setActive(!unlocked);
}

}  // namespace carom
