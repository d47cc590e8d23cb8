/*
 * Chooses an image's picture and colour from two independent lists of palette swaps. Each enable
 * starts from the stored defaults and lets the first active entry of each list override them, so
 * list order is priority and a palette that has ended gives way to the default.
 */
#include "levels/palette/SVGImagePaletteSwap.h"

#include "engine/logging/KDebug.h"
#include "levels/palette/ActivePalettes.h"
#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {

std::string SVGImagePaletteSwap::describe() const {
  const Transform* parent = transform()->parent();
  return gameObject()->name() + " parent: " + (parent != nullptr ? parent->gameObject()->name() : std::string("none"));
}

// Takes the defaults from the image as it looks now, so it must run before a swap is applied. A
// target set beforehand bypasses this and uses the default fields as they were set.
void SVGImagePaletteSwap::findOwnTarget() {
  if (paletteSwaps.empty() && colorSwaps.empty()) {
    KDebug::LogError("[SVGImagePaletteSwap] No palette or colour swaps on " + describe(), gameObject());
  }
  Image* own = getComponent<Image>();
  if (own == nullptr) {
    KDebug::LogError("[SVGImagePaletteSwap] No vector image to swap on " + describe(), gameObject());
    return;
  }
  target = own;
  defaultImage = own->sprite.vector;
  defaultColor = own->color;
}

void SVGImagePaletteSwap::applySwaps() {
  if (!target) findOwnTarget();
  Image* image = target.get();
  if (image == nullptr) return;
  // Without palette swaps the sprite is left alone, whereas the colour below is written in either
  // case.
  if (!paletteSwaps.empty()) {
    const SvgDocument* shown = defaultImage;
    for (const PaletteSwapPair& pair : paletteSwaps) {
      if (ActivePalettes::isActive(pair.paletteId)) {
        shown = pair.replacementImage;
        break;
      }
    }
    image->sprite = Sprite::fromVector(shown);
  }
  Rgba color = defaultColor;
  for (const ColorSwapPair& pair : colorSwaps) {
    if (ActivePalettes::isActive(pair.paletteId)) {
      color = pair.replacementColor;
      break;
    }
  }
  image->color = color;
}

}  // namespace carom
