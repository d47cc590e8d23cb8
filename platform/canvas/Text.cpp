/*
 * Turns a label into one textured quad in two stages that go stale separately. refresh compares a
 * key of text, settings and pixel size with the last one and builds a new layout on a difference;
 * the texture is composed later, in paint, so measuring calls such as inkRect cost no texture
 * work. Layout runs in pixels, canvas units times scale, and sizes handed back to callers are
 * divided by that scale. Preferred sizes have their own key and cache at scale 1, so asking for
 * them leaves the drawn layout alone.
 */
#include "platform/canvas/Text.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Shadow.h"
#include "platform/core/GameObject.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/TextRasteriser.h"

namespace carom {
namespace {

constexpr float kUnbounded = 1e6f;

}  // namespace

TextSettings Text::settingsAt(float scale) const {
  TextSettings s;
  s.language = language;
  // Sizes become whole pixels at the canvas scale: 14 at scale 1.5 gives 21. A tiny scale would
  // round to 0, so 1 is the floor.
  s.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  s.fontStyle = fontStyle;
  s.alignment = alignment;
  s.wrap = horizontalOverflowWrap;
  s.richText = supportRichText;
  s.bestFit = resizeTextForBestFit;
  s.minSize = std::max(1, static_cast<int>(std::lround(resizeTextMinSize * scale)));
  s.maxSize = std::max(1, static_cast<int>(std::lround(resizeTextMaxSize * scale)));
  s.shrinkToFit = shrinkToFit;
  s.lineSpacing = lineSpacing;
  // Alpha travels as vertex colour so fades never rebuild the label.
  s.colour = color.withAlpha(1.0f);
  return s;
}

Text::Key Text::currentKey(float scale) const {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  return {text, settingsAt(scale), r.width * scale, r.height * scale};
}

void Text::refresh(float scale) {
  Key key = currentKey(scale);
  if (key == key_) return;
  // Stored before the build because the layout is built from key_ itself.
  key_ = std::move(key);
  layoutScale_ = scale;
  layout_ =
      TextLayout::build(key_.text, key_.settings, key_.width, key_.height, GlyphCache::shared(), FontLibrary::shared());
  textureStale_ = true;
  ++rebuilds_;
}

const TextLayout& Text::layout() {
  const Canvas* canvas = rectTransform() ? rectTransform()->canvas() : nullptr;
  // With no canvas the last scale is used again, so a detached label keeps its layout instead of
  // rebuilding at another size.
  refresh(canvas ? canvas->scaleFactor() : layoutScale_);
  return layout_;
}

int Text::resolvedFontSize() {
  const TextLayout& l = layout();
  // Undoes the scaling of settingsAt: 21 pixels at scale 1.5 resolves to 14.
  return static_cast<int>(std::lround(l.fontSize / (layoutScale_ > 0 ? layoutScale_ : 1.0f)));
}

Rect Text::inkRect() {
  const TextLayout& l = layout();
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return {};
  const Rect r = rt->rect();
  const float s = layoutScale_ > 0 ? layoutScale_ : 1.0f;
  const PixelRect& b = l.bounds;
  // Layout y grows downward and rect y upward, so the lower edge comes from b.y + b.h. With yMax
  // 50, scale 2, b.y 10 and b.h 20, the area runs from 35 up to 45.
  return Rect{r.xMin() + static_cast<float>(b.x) / s, r.yMax() - static_cast<float>(b.y + b.h) / s,
              static_cast<float>(b.w) / s, static_cast<float>(b.h) / s};
}

void Text::paint(CanvasPaint& paint) {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  refresh(paint.scale);
  // A texture also goes missing when the render system that made it has been replaced.
  if (textureStale_ || !texture_.get()) {
    SDL_Surface* surface = TextRasteriser::compose(layout_);
    texture_.assign(surface);
    if (surface) SDL_FreeSurface(surface);
    // The mask was drawn from the previous layout; paintEffects makes a new one if an effect still
    // needs it.
    mask_.reset();
    textureStale_ = false;
  }
  SDL_Texture* texture = texture_.get();
  if (!texture) return;
  const Rect r = rt->rect();
  const RectTransform::Affine m = rt->localToCanvas();
  const float s = paint.scale;
  // Layout pixels run down from the rectangle's top-left.
  const PixelRect& b = layout_.bounds;
  const float x0 = r.xMin() + b.x / s;
  const float x1 = r.xMin() + (b.x + b.w) / s;
  const float yTop = r.yMax() - b.y / s;
  const float yBottom = r.yMax() - (b.y + b.h) / s;
  const auto screen = [&](float x, float y) { return m.apply({x, y}) * s; };
  const std::array<Vector2, 4> corners{screen(x0, yBottom), screen(x1, yBottom), screen(x1, yTop), screen(x0, yTop)};
  const float alpha = drawColor().a;
  // Effects are queued before the label's own quad so that they end up behind it.
  paintEffects(paint, corners, alpha);
  paint.quad(texture, corners, Rgba::white().withAlpha(alpha));
}

void Text::paintEffects(CanvasPaint& paint, const std::array<Vector2, 4>& corners, float alpha) {
  const GameObject* object = gameObject();
  for (std::size_t i = 0; i < object->componentCount(); ++i) {
    const auto* effect = fastCast<const Shadow>(object->componentAt(i));
    if (!effect || !effect->enabled()) continue;
    if (!mask_.get()) {
      TextLayout white = layout_;
      // The effect colour is applied as a tint on the quad, so coloured glyphs would mix into it.
      // Glyph alpha is kept, so translucent letters cast fainter copies.
      for (PlacedGlyph& glyph : white.glyphs) glyph.colour = Rgba::white().withAlpha(glyph.colour.a);
      SDL_Surface* surface = TextRasteriser::compose(white);
      mask_.assign(surface);
      if (surface) SDL_FreeSurface(surface);
    }
    SDL_Texture* mask = mask_.get();
    if (!mask) return;
    // Multiplying by the label's alpha fades both together: an effect at 0.5 on a label at 0.4 is
    // drawn at 0.2.
    const Rgba colour = effect->effectColor.withAlpha(effect->effectColor.a * alpha);
    for (int copy = 0; copy < effect->copies(); ++copy) {
      // The shift is added after the corners were transformed, so a rotated label keeps its shadow
      // on the same side of the screen.
      const Vector2 shift = effect->offset(copy) * paint.scale;
      paint.quad(mask, {corners[0] + shift, corners[1] + shift, corners[2] + shift, corners[3] + shift}, colour);
    }
  }
}

float Text::preferredWidth() const {
  const RectTransform* rt = rectTransform();
  const float width = rt ? rt->rect().width : kUnbounded;
  TextSettings settings = settingsAt(1.0f);
  // Best fit would pick a size from the present box; the preferred size is measured at the font
  // size as set.
  settings.bestFit = false;
  // Compared in place: a layout asks every frame, and copying the text to ask costs more.
  const bool known = preferredKey_.width == width && preferredKey_.height == -1 && preferredKey_.text == text &&
                     preferredKey_.settings == settings;
  if (!known) {
    Key key{text, std::move(settings), width, -1};
    TextSettings single = key.settings;
    single.wrap = false;
    // In an unbounded box a centred or right-aligned line would start far from the box's edge.
    single.alignment = TextAnchor::UpperLeft;
    GlyphCache& glyphs = GlyphCache::shared();
    FontLibrary& fonts = FontLibrary::shared();
    const TextLayout line = TextLayout::build(text, single, kUnbounded, kUnbounded, glyphs, fonts);
    const TextLayout wrapped = TextLayout::build(text, key.settings, width, kUnbounded, glyphs, fonts);
    const int lineHeight = glyphs.lineMetrics(fonts.chain(language), key.settings.fontSize, fontStyle).first;
    // Width comes from the unwrapped line, height from the lines wrapped at the current width.
    // Three lines of height 17 with spacing 1.1 give 3 x 19 = 57, since the spaced height is
    // rounded before multiplying.
    preferred_ = {static_cast<float>(line.bounds.x + line.bounds.w),
                  static_cast<float>(wrapped.lineCount()) * std::round(lineHeight * lineSpacing)};
    preferredKey_ = std::move(key);
  }
  return preferred_.x;
}

float Text::preferredHeight() const {
  // Called for its side effect: it brings preferred_ up to date, height included.
  preferredWidth();
  return preferred_.y;
}

}  // namespace carom
