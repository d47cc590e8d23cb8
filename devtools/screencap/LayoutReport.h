#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

// One label as the screen showed it when a screenshot was taken.
struct ShownText {
  std::string object;  // the label's object path, from its canvas
  std::string text;
  // Screen pixels, lower-left corner, y up.
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  // Every line fits the label's rectangle.
  bool fits = true;
  // The text is a lookup key, not a text a player should read.
  bool rawKey = false;
};

// The labels on screen beside each screenshot: where each sits and whether its text is a raw key
// or cut off by its rectangle. Read by checks that look at layout, not at pixels.
class LayoutReport {
 public:
  // Every label that shows: active, not faded out, with text, inside the screen.
  static std::vector<ShownText> ofScreen();
  static std::string toJson(const std::vector<ShownText>& texts);
  // Nothing for text that is not a report.
  static std::optional<std::vector<ShownText>> fromJson(std::string_view json);
  // Lower-cased keys that were missing, and keys of the current language shown as they are.
  static bool looksLikeRawKey(std::string_view text);
};

}  // namespace carom
