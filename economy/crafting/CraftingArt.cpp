/*
 * Collects the crafting sprites as they arrive and finds them by document name. The search runs in
 * order of arrival, so the first of two equal names wins.
 */
#include "economy/crafting/CraftingArt.h"

#include "engine/text/AsciiCase.h"
#include "platform/vector/SvgDocument.h"

namespace carom {

CraftingArt::Source CraftingArt::shippedSource() {
  return [](const std::vector<std::string>& names) {
    std::vector<Sprite> found;
    for (const std::string& name : names) {
      Sprite sprite = Sprite::fromLibrary(name);
      if (!sprite.empty()) found.push_back(sprite);
    }
    return found;
  };
}

void CraftingArt::append(std::vector<Sprite> graphics) {
  for (Sprite& sprite : graphics) {
    // svgWithID reads the name through this pointer without testing it, so a sprite lacking one
    // must not enter the list.
    if (sprite.vector != nullptr) graphics_.push_back(sprite);
  }
}

Sprite CraftingArt::svgWithID(std::string_view name) const {
  for (const Sprite& sprite : graphics_) {
    if (AsciiCase::equal(sprite.vector->name(), name)) return sprite;
  }
  return {};
}

}  // namespace carom
