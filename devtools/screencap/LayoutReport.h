#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/Rect.h"

namespace carom {

// One label as the screen showed it when a screenshot was taken. Rectangles are in screen pixels,
// lower-left corner, y up.
struct ShownText {
  std::string object;  // the label's object path
  std::string text;
  Rect rect;
  // Where the glyphs are drawn.
  Rect ink;
  // What the player sees around the label: the drawn picture of the nearest enclosing image.
  std::optional<Rect> frame;
  // Every line fits the label's rectangle.
  bool fits = true;
  // The glyphs stay inside the frame.
  bool insideFrame = true;
  // The text is a lookup key, not a text a player should read.
  bool rawKey = false;

  bool cutOff() const { return !fits || !insideFrame; }
};

// The labels on screen beside each screenshot: where each sits and whether its text is a raw key
// or cut off by its rectangle or its frame. Read by checks that look at layout, not at pixels.
class LayoutReport {
 public:
  // Glyphs may reach this far (pixels) past a frame's edge, as outlines and shadows do.
  static constexpr float kFrameSlack = 2.0f;

  // Every label that shows: active, not faded out, with text, inside the screen.
  static std::vector<ShownText> ofScreen();
  static std::string toJson(const std::vector<ShownText>& texts);
  // Nothing for text that is not a report.
  static std::optional<std::vector<ShownText>> fromJson(std::string_view json);
  // Lower-cased keys that were missing, and keys of the current language shown as they are.
  static bool looksLikeRawKey(std::string_view text);
  // The part of a rectangle that a picture of the given aspect (width / height) covers when it
  // keeps its aspect, centred.
  static Rect fittedInside(const Rect& area, float aspect);
};

}  // namespace carom
