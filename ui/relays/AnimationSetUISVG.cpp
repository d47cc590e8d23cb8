/*
 * Answers a clip's setSVG message by giving the Image a sprite made from the graphic sent along.
 * If the graphic or the image is missing, it logs an error and the picture stays as it was.
 */
#include "ui/relays/AnimationSetUISVG.h"

#include "engine/logging/KDebug.h"
#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"

namespace carom {

void AnimationSetUISVG::awake() {
  // Looked up only here, so an Image added to the object later is not picked up.
  if (!image) image = getComponent<Image>();
  addMessageHandler("setSVG", &AnimationSetUISVG::setSVG);
}

void AnimationSetUISVG::setSVG(const SvgDocument* vectorGraphic) {
  if (vectorGraphic == nullptr) {
    KDebug::LogError("ERROR! there is no SVG asset set in the Animation Trigger Event: " + gameObject()->name(),
                     gameObject());
    return;
  }
  Image* shown = image.get();
  if (shown == nullptr) {
    KDebug::LogError("[AnimationSetUISVG] No interface image to show the graphic on " + gameObject()->name(),
                     gameObject());
    return;
  }
  shown->sprite = Sprite::fromVector(vectorGraphic);
}

}  // namespace carom
