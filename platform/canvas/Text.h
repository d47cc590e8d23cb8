#pragma once

#include <string>
#include <vector>

#include "platform/canvas/Graphic.h"
#include "platform/canvas/Rect.h"
#include "platform/render/OwnedTexture.h"
#include "platform/text/TextLayout.h"

namespace carom {

// A label: the text laid out in the element's rectangle with the language's font chain, drawn
// as one texture that is rebuilt only when the text, its settings, its colour (not its alpha),
// the rectangle or the canvas scale change. Sizes are in canvas units.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  int fontStyle = kFontNormal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Wrap lines at the rectangle's width (false lets lines overflow).
  bool horizontalOverflowWrap = true;
  bool supportRichText = true;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  // Letters that would leave the rectangle shrink (down to half the size) until they fit.
  bool shrinkToFit = false;
  float lineSpacing = 1.0f;
  // ISO 639 code choosing the font chain; empty for the default chain.
  std::string language;

  // The layout as last built (built now if out of date): line count and line starts, the size
  // best fit chose.
  const TextLayout& layout();
  int lineCount() { return layout().lineCount(); }
  const std::vector<int>& lineStarts() { return layout().lineStarts; }
  // The size best fit settled on (fontSize without best fit), in canvas units.
  int resolvedFontSize();
  // The area the glyphs cover, in the element's rect space (as RectTransform::rect()); it may reach
  // outside the rectangle.
  Rect inkRect();

  void paint(CanvasPaint& paint) override;
  float preferredWidth() const override;
  float preferredHeight() const override;

  std::size_t rebuilds() const { return rebuilds_; }

 private:
  struct Key {
    std::string text;
    TextSettings settings;
    float width = -1;
    float height = -1;
    bool operator==(const Key&) const = default;
  };
  Key currentKey(float scale) const;
  void refresh(float scale);
  void paintEffects(CanvasPaint& paint, const std::array<Vector2, 4>& corners, float alpha);
  TextSettings settingsAt(float scale) const;

  Key key_;
  TextLayout layout_;
  float layoutScale_ = 1.0f;
  OwnedTexture texture_;
  // The glyphs in white, for shadows and outlines; made when an effect first asks.
  OwnedTexture mask_;
  bool textureStale_ = true;
  std::size_t rebuilds_ = 0;
  mutable Key preferredKey_;
  mutable Vector2 preferred_;
};

}  // namespace carom
