/*
 * Registers the picker as a message handler on awake; each call then draws an index and shows the
 * item there. An empty list returns before the draw, so the index has a range to come from.
 */
#include "ui/sprites/VendingMachineRandomSVG.h"

#include "engine/random/CosmeticRandom.h"
#include "platform/canvas/Image.h"

namespace carom {

void VendingMachineRandomSVG::awake() {
  addMessageHandler("assignRandomObject", &VendingMachineRandomSVG::assignRandomObject);
}

void VendingMachineRandomSVG::assignRandomObject() {
  Image* image = svgImageRenderer.get();
  if (image == nullptr || vendingMachineSVGItems.empty()) return;
  const int pick = CosmeticRandom::index(static_cast<int>(vendingMachineSVGItems.size()));
  image->sprite = Sprite::fromVector(vendingMachineSVGItems[static_cast<std::size_t>(pick)]);
}

}  // namespace carom
