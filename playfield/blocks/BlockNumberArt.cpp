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
  // Figures drawn as our own strokes, so labels need no font: a dark outline under a light line.
  static const char* const figures[] = {
      "M4 8 Q4 2 12 2 Q20 2 20 8 L20 32 Q20 38 12 38 Q4 38 4 32 Z",
      "M7 8 L13 2 L13 38 M7 38 L19 38",
      "M4 9 Q4 2 12 2 Q20 2 20 9 Q20 16 4 38 L20 38",
      "M4 5 Q12 0 18 6 Q21 14 10 19 Q22 21 20 31 Q16 40 4 35",
      "M16 38 L16 2 L3 27 L21 27",
      "M19 2 L6 2 L5 17 Q20 12 20 27 Q19 38 11 38 Q6 38 3 35",
      "M18 4 Q12 1 8 5 Q4 10 4 26 Q4 38 12 38 Q20 38 20 28 Q20 19 12 19 Q6 19 4 25",
      "M3 2 L21 2 L10 38",
      "M12 19 Q4 17 4 10 Q4 2 12 2 Q20 2 20 10 Q20 17 12 19 Q3 21 3 29 Q3 38 12 38 Q21 38 21 29 Q21 21 12 19 Z",
      "M20 15 Q18 21 12 21 Q4 21 4 12 Q4 2 12 2 Q20 2 20 14 Q20 30 16 35 Q12 39 6 36"};
  const std::string digits = std::to_string(std::clamp(number, 0, kLargestShown));
  constexpr int kAdvance = 26;
  const int width = 3 * kAdvance + 12;  // room for three figures, centred
  const int left = 6 + (3 - static_cast<int>(digits.size())) * kAdvance / 2;
  std::string path;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    path += "<path transform=\"translate(" + std::to_string(left + static_cast<int>(i) * kAdvance) + " 6)\" d=\"" +
            figures[digits[i] - '0'] + "\"/>";
  }
  const std::string w = std::to_string(width);
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + w + R"(" height="52" viewBox="0 0 )" + w +
         R"( 52"><g fill="none" stroke-linecap="round" stroke-linejoin="round">)" +
         R"(<g stroke="#1b2230" stroke-width="11">)" + path + R"(</g><g stroke=")" + fillFor(style) +
         R"(" stroke-width="5">)" + path + "</g></g></svg>";
}

Sprite BlockNumberArt::spriteFor(int number, Style style) {
  RenderSystem* render = RenderSystem::current();
  if (render == nullptr) return {};
  VectorImageLibrary& art = render->vectorImages();
  const std::string name = std::string(style == Style::damage ? "block_damage_" : "block_hp_") +
                           std::to_string(std::clamp(number, 0, kLargestShown));
  if (!art.contains(name) && !art.add(name, svgFor(number, style))) return {};
  return Sprite::fromVector(art.find(name));
}

Sprite BlockNumberArt::spriteForText(const std::string& text, Style style) {
  RenderSystem* render = RenderSystem::current();
  if (render == nullptr) return {};
  VectorImageLibrary& art = render->vectorImages();
  const std::string name = "block_text_" + std::to_string(static_cast<int>(style)) + "_" + text;
  if (!art.contains(name) && !art.add(name, svgForText(text, style))) return {};
  return Sprite::fromVector(art.find(name));
}

}  // namespace carom
