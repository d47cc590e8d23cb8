/*
 * Swaps the sprites and shadow colour of a shop entry between two stored sets. Both public
 * switches first save what the bound parts show, once, and then write a whole set through the same
 * helper. Saving comes before the first write, or the starter look would be kept as the entry's
 * own.
 */
#include "economy/shop/ShopBundlePalette.h"

namespace carom {

void ShopBundlePalette::rememberOwnLook() {
  if (bootstrapped) return;
  bootstrapped = true;
  if (const Image* label = frameLabel.get()) assignedFrameLabel = label->sprite;
  if (const Image* frame = baseFrame.get()) assignedFrame = frame->sprite;
  // One indent speaks for all: the first bound one gives the sprite later written back to each.
  for (const Ref<Image>& indent : frameIndents) {
    if (const Image* image = indent.get()) {
      assignedFrameIndent = image->sprite;
      break;
    }
  }
  if (const Shadow* shadow = buttonShadow.get()) assignedShadowColor = shadow->effectColor;
}

void ShopBundlePalette::apply(const Sprite& label, const Sprite& frame, const Sprite& indent, Rgba shadow) {
  if (Image* image = frameLabel.get()) image->sprite = label;
  if (Image* image = baseFrame.get()) image->sprite = frame;
  for (const Ref<Image>& entry : frameIndents) {
    if (Image* image = entry.get()) image->sprite = indent;
  }
  if (Shadow* effect = buttonShadow.get()) effect->effectColor = shadow;
}

void ShopBundlePalette::setToStarterPack() {
  rememberOwnLook();
  apply(starterPackerFrameLabel, starterPackerFrame, starterPackerFrameIndent, starterPackerShadowColor);
}

void ShopBundlePalette::resetDefaults() {
  rememberOwnLook();
  apply(assignedFrameLabel, assignedFrame, assignedFrameIndent, assignedShadowColor);
}

}  // namespace carom
