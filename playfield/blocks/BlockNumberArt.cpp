#include "playfield/blocks/BlockNumberArt.h"

#include <algorithm>

#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/vector/VectorImageLibrary.h"

namespace carom {

const char* BlockNumberArt::sortingLayer() {
  static const int added = SortingLayers::add("Numbers");
  static_cast<void>(added);
  return "Numbers";
}

std::string BlockNumberArt::svgFor(int number, Style style) {
  const std::string fill = style == Style::damage ? "#ffd54a" : "#ffffff";
  const std::string text = std::to_string(std::clamp(number, 0, kLargestShown));
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="60" viewBox="0 0 120 60">)"
         R"(<text x="60" y="47" font-family="DejaVu Sans" font-weight="bold" font-size="46" text-anchor="middle" )"
         R"(stroke="#1b2230" stroke-width="7" stroke-linejoin="round" paint-order="stroke" fill=")" +
         fill + "\">" + text + "</text></svg>";
}

Sprite BlockNumberArt::spriteFor(int number, Style style) {
  RenderSystem* render = RenderSystem::current();
  if (render == nullptr) return {};
  VectorImageLibrary& art = render->vectorImages();
  const std::string name =
      (style == Style::damage ? "block_damage_" : "block_hp_") + std::to_string(std::clamp(number, 0, kLargestShown));
  if (!art.contains(name) && !art.add(name, svgFor(number, style))) return {};
  return Sprite::fromVector(art.find(name));
}

}  // namespace carom
