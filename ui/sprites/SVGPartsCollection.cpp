/*
 * Gathers distinct images and colours them together. SetColor only stores the colour; the images
 * change when ApplyColor runs, which skips references that are empty.
 */
#include "ui/sprites/SVGPartsCollection.h"

#include <algorithm>

#include "platform/canvas/Image.h"

namespace carom {

void SVGPartsCollection::AddPart(Image* part) {
  if (part == nullptr) return;
  const bool known = std::any_of(parts.begin(), parts.end(), [part](const Ref<Image>& p) { return p.get() == part; });
  if (!known) parts.emplace_back(part);
}

void SVGPartsCollection::ApplyColor() const {
  for (const Ref<Image>& part : parts) {
    if (Image* image = part.get()) image->color = partsColor;
  }
}

}  // namespace carom
