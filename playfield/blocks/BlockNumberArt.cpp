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

namespace {

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string fillFor(BlockNumberArt::Style style) {
  switch (style) {
    case BlockNumberArt::Style::damage:
      return "#ffd54a";
    case BlockNumberArt::Style::bonus:
      return "#7ee0ff";
    default:
      return "#ffffff";
  }
}

}  // namespace

std::string BlockNumberArt::svgForText(const std::string& text, Style style) {
  const int width = std::max(120, static_cast<int>(text.size()) * 30 + 20);
  const std::string w = std::to_string(width);
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + w + R"(" height="60" viewBox="0 0 )" + w +
         R"( 60"><text x=")" + std::to_string(width / 2) +
         R"(" y="47" font-family="DejaVu Sans" font-weight="bold" font-size="46" text-anchor="middle" )"
         R"(stroke="#1b2230" stroke-width="7" stroke-linejoin="round" paint-order="stroke" fill=")" +
         fillFor(style) + "\">" + escaped(text) + "</text></svg>";
}

std::string BlockNumberArt::svgFor(int number, Style style) {
  return svgForText(std::to_string(std::clamp(number, 0, kLargestShown)), style);
}

Sprite BlockNumberArt::spriteFor(int number, Style style) {
  return spriteForText(std::to_string(std::clamp(number, 0, kLargestShown)), style);
}

Sprite BlockNumberArt::spriteForText(const std::string& text, Style style) {
  RenderSystem* render = RenderSystem::current();
  if (render == nullptr) return {};
  VectorImageLibrary& art = render->vectorImages();
  static const char* const prefixes[] = {"block_hp_", "block_damage_", "block_bonus_"};
  const std::string name = prefixes[static_cast<int>(style)] + text;
  if (!art.contains(name) && !art.add(name, svgForText(text, style))) return {};
  return Sprite::fromVector(art.find(name));
}

}  // namespace carom
