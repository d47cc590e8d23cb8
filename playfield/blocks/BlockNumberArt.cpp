/*
 * Draws block numbers and short texts as SVG and turns them into sprites. Numbers are put together
 * from stroke figures, each painted twice for an outline, while free text uses an SVG text element
 * and a font. The two sprite functions look in the render system's image library by a name made
 * from style and content, and build the SVG only when that name is missing.
 */
#include "playfield/blocks/BlockNumberArt.h"

#include <algorithm>

#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/vector/VectorImageLibrary.h"

namespace carom {

const char* BlockNumberArt::sortingLayer() {
  // The static local adds the layer on the first call only, so callers can ask for the name as
  // often as they like.
  static const int added = SortingLayers::add("Numbers");
  static_cast<void>(added);
  return "Numbers";
}

namespace {

// The text goes into XML, where these characters would break the markup. Each input character is
// handled once, so the ampersands written here are not escaped again.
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
  // Three characters would need 110 units and get the minimum of 120; four get 140. size() counts
  // bytes, so a character outside ASCII makes the image wider.
  const int width = std::max(120, static_cast<int>(text.size()) * 30 + 20);
  const std::string w = std::to_string(width);
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + w + R"(" height="60" viewBox="0 0 )" + w +
         R"( 60"><text x=")" + std::to_string(width / 2) +
         R"(" y="47" font-family="DejaVu Sans" font-weight="bold" font-size="46" text-anchor="middle" )"
         R"(stroke="#1b2230" stroke-width="7" stroke-linejoin="round" paint-order="stroke" fill=")" +
         fillFor(style) + "\">" + escaped(text) + "</text></svg>";
}

namespace {

// Figures drawn as our own strokes, so labels need no font: a dark outline under a light line.
const char* const kFigures[] = {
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
// Distance from the left edge of one figure to that of the next.
constexpr int kAdvance = 26;
// Where a figure's strokes start inside its own box: its outline reaches 6 units past its lines.
constexpr int kFigureInset = 4;
constexpr int kFigureTop = 6;

// Leaves both the svg and the g element open; the caller has to append the closing tags for both.
std::string svgOpening(int width, int height, const std::string& viewBox) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + std::to_string(width) + R"(" height=")" +
         std::to_string(height) + R"(" viewBox=")" + viewBox + R"("><g fill="none" stroke-linecap="round" )" +
         R"(stroke-linejoin="round">)";
}

// The same paths are painted twice, the wide dark strokes first. With widths 11 and 5, 3 units of
// outline stay visible on each side of the light line.
std::string strokes(const std::string& paths, const std::string& fill) {
  return R"(<g stroke="#1b2230" stroke-width="11">)" + paths + R"(</g><g stroke=")" + fill +
         R"(" stroke-width="5">)" + paths + "</g>";
}

// The digit indexes kFigures directly, so it must be 0 to 9; the callers make sure of that.
std::string figurePath(int digit, int left, int top) {
  return "<path transform=\"translate(" + std::to_string(left) + " " + std::to_string(top) + ")\" d=\"" +
         kFigures[digit] + "\"/>";
}

}  // namespace

// A negative number shows as 0 and one above kLargestShown as that limit, which also keeps a minus
// sign out of the digits.
std::string BlockNumberArt::shownDigits(int number) { return std::to_string(std::clamp(number, 0, kLargestShown)); }

// Three figures start at 2, 28 and 54, two at 15 and 41, and a single one at 28.
int BlockNumberArt::figureLeft(int index, int figures) {
  // Room for three figures, fewer centred.
  return 6 - kFigureInset + (3 - figures) * kAdvance / 2 + index * kAdvance;
}

std::string BlockNumberArt::svgFor(int number, Style style) {
  const std::string digits = shownDigits(number);
  const int count = static_cast<int>(digits.size());
  std::string paths;
  // figureLeft() gives the edge of the figure's box, so the inset is added to reach the point
  // where its strokes begin.
  for (int i = 0; i < count; ++i) paths += figurePath(digits[i] - '0', figureLeft(i, count) + kFigureInset, kFigureTop);
  const std::string viewBox = "0 0 " + std::to_string(kNumberWidth) + " " + std::to_string(kNumberHeight);
  return svgOpening(kNumberWidth, kNumberHeight, viewBox) + strokes(paths, fillFor(style)) + "</g></svg>";
}

std::string BlockNumberArt::svgForFigure(int digit, Style style) {
  const std::string viewBox = "0 0 " + std::to_string(kFigureWidth) + " " + std::to_string(kNumberHeight);
  return svgOpening(kFigureWidth, kNumberHeight, viewBox) +
         strokes(figurePath(std::clamp(digit, 0, 9), kFigureInset, kFigureTop), fillFor(style)) + "</g></svg>";
}

Sprite BlockNumberArt::spriteForFigure(int digit, Style style) {
  RenderSystem* render = RenderSystem::current();
  if (render == nullptr) return {};
  VectorImageLibrary& art = render->vectorImages();
  // The digit is clamped here as in svgForFigure(), so 12 and 9 share one image and the name
  // always matches what is drawn.
  const std::string name = "block_figure_" + std::to_string(static_cast<int>(style)) + "_" +
                           std::to_string(std::clamp(digit, 0, 9));
  // A drawing the library refuses gives an empty sprite, as does a missing render system.
  if (!art.contains(name) && !art.add(name, svgForFigure(digit, style))) return {};
  return Sprite::fromVector(art.find(name));
}

Sprite BlockNumberArt::spriteForText(const std::string& text, Style style) {
  RenderSystem* render = RenderSystem::current();
  if (render == nullptr) return {};
  VectorImageLibrary& art = render->vectorImages();
  // The full text is part of the name, so each different text gets its own image in the library.
  const std::string name = "block_text_" + std::to_string(static_cast<int>(style)) + "_" + text;
  if (!art.contains(name) && !art.add(name, svgForText(text, style))) return {};
  return Sprite::fromVector(art.find(name));
}

}  // namespace carom
