/*
 * Measures the labels the player can see and turns the result into JSON and back. ofScreen drops
 * labels that do not show, then maps the glyph area into screen pixels, looks for the picture
 * behind the label and judges whether the glyphs stay within it. toJson and fromJson share one
 * layout of keys, so a change to one needs the same change in the other. Nothing is kept between
 * calls.
 */
#include "devtools/screencap/LayoutReport.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "platform/vector/SvgDocument.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

// Compared with the label's own alpha times that of its canvas groups: 0.1 times 0.1 is 0.01 and
// counts as invisible, 0.2 times 0.2 is 0.04 and still shows.
constexpr float kFadedOut = 0.02f;

// Parents are put in front while walking up, so the path reads from the root down, as in
// "Canvas/Panel/Label". Siblings with the same name share a path.
std::string objectPath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* up = object.transform()->parent(); up != nullptr; up = up->parent()) {
    path = up->gameObject()->name() + "/" + path;
  }
  return path;
}

// Partly visible is enough: a label 100 wide at x = -99 has its right edge at 1 and counts, at x =
// -100 it merely touches the border and does not. Rectangles of half a pixel or less are dropped.
bool onScreen(const Rect& rect) {
  return rect.width > 0.5f && rect.height > 0.5f && rect.xMax() > 0.0f && rect.yMax() > 0.0f &&
         rect.xMin() < static_cast<float>(Screen::width()) && rect.yMin() < static_cast<float>(Screen::height());
}

// Empty text is blank too, since all_of holds for an empty range.
bool blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

// A rectangle of an element's rect space on the screen, by the element's own screen rectangle.
Rect onScreenOf(const RectTransform& element, const Rect& local) {
  const Rect own = element.rect();
  const Rect screen = element.screenRect();
  // Without a size there is no scale to divide by, so the whole screen rectangle stands in.
  if (own.width <= 0.0f || own.height <= 0.0f) return screen;
  const float sx = screen.width / own.width;
  const float sy = screen.height / own.height;
  // The offset from the element's own corner is scaled and added to its screen corner. With own
  // (-50, -20, 100, 40) and screen (200, 100, 200, 80) both scales are 2, so local (-40, -10, 30,
  // 20) becomes (220, 120, 60, 40).
  return Rect{screen.x + (local.x - own.x) * sx, screen.y + (local.y - own.y) * sy, local.width * sx, local.height * sy};
}

// With a slack of 2 and an outer left edge at 100, an inner edge at 98.5 passes and one at 97 does
// not.
bool inside(const Rect& inner, const Rect& outer, float slack) {
  return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
         inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
}

// The drawn picture of the nearest image above the label whose rectangle holds the label's: the
// card or button the label is written on. Vector art keeps its own aspect, as do images told to.
std::optional<Rect> frameOf(const GameObject& label, const Rect& labelRect) {
  for (const Transform* up = label.transform()->parent(); up != nullptr; up = up->parent()) {
    const Image* image = up->gameObject()->getComponent<Image>();
    const RectTransform* rect = up->gameObject()->getComponent<RectTransform>();
    // The walk goes on past images that are switched off or have no sprite, as they draw no
    // picture to frame the label.
    if (image == nullptr || rect == nullptr || !image->isActiveAndEnabled() || image->sprite.empty()) continue;
    const Rect area = rect->screenRect();
    // The label is held against the image's full rectangle here, while the fitted picture is
    // returned below. A label can thus get a frame smaller than itself, which is how text beside
    // the drawn art gets noticed.
    if (!inside(labelRect, area, LayoutReport::kFrameSlack)) continue;
    const Vector2 size = image->sprite.pixelSize;
    const bool keepsAspect = image->preserveAspect || (image->sprite.vector && image->sprite.vector->keepsAspect());
    if (!keepsAspect || size.x <= 0.0f || size.y <= 0.0f) return area;
    return LayoutReport::fittedInside(area, size.x / size.y);
  }
  return std::nullopt;
}

// Four plain numbers make a JSON array; boxFrom reads them back in this order.
nlohmann::json boxJson(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Types are checked before the values are read because get throws on something that is not a
// number. A missing key arrives here as null, which is no array, and gives nothing.
std::optional<Rect> boxFrom(const nlohmann::json& box) {
  if (!box.is_array() || box.size() != 4) return std::nullopt;
  for (const nlohmann::json& value : box) {
    if (!value.is_number()) return std::nullopt;
  }
  return Rect{box[0].get<float>(), box[1].get<float>(), box[2].get<float>(), box[3].get<float>()};
}

}  // namespace

// In a 200 by 100 area, aspect 1 is narrower than the area's 2, so the picture is 100 wide and
// starts 50 further right; aspect 4 is wider, so it is 50 high and starts 25 further up. A flat
// area or an aspect of zero or less returns the area unchanged, which avoids dividing by zero.
Rect LayoutReport::fittedInside(const Rect& area, float aspect) {
  if (area.height <= 0.0f || aspect <= 0.0f) return area;
  if (area.width / area.height > aspect) {
    const float width = area.height * aspect;
    return Rect{area.x + (area.width - width) * 0.5f, area.y, width, area.height};
  }
  const float height = area.width / aspect;
  return Rect{area.x, area.y + (area.height - height) * 0.5f, area.width, height};
}

// Text with a space is not taken for a key. A key that lookup failed to find counts in whatever
// form it has, but one that exists must also contain "_", so that an ordinary word which happens
// to be a key is not reported.
bool LayoutReport::looksLikeRawKey(std::string_view text) {
  if (text.empty() || text.find(' ') != std::string_view::npos) return false;
  const std::vector<std::string>& missing = LocalizationController::unfoundKeys();
  if (std::find(missing.begin(), missing.end(), text) != missing.end()) return true;
  const LocalizationController* texts = LocalizationController::instance();
  return text.find('_') != std::string_view::npos && texts != nullptr && texts->keyExists(text);
}

std::vector<ShownText> LayoutReport::ofScreen() {
  std::vector<ShownText> shown;
  for (Text* label : findObjectsOfType<Text>()) {
    if (!label->isActiveAndEnabled() || blank(label->text)) continue;
    const GameObject& object = *label->gameObject();
    if (label->color.a * CanvasGroup::alphaFor(object) < kFadedOut) continue;
    const RectTransform* rect = label->rectTransform();
    if (rect == nullptr) continue;
    const Rect area = rect->screenRect();
    if (!onScreen(area)) continue;
    ShownText entry;
    entry.object = objectPath(object);
    entry.text = label->text;
    entry.rect = area;
    entry.fits = label->layout().fits;
    entry.ink = onScreenOf(*rect, label->inkRect());
    entry.frame = frameOf(object, area);
    // The label's rectangle chose the frame, but the glyphs are what must stay in it. A label
    // without a frame counts as inside.
    entry.insideFrame = !entry.frame || inside(entry.ink, *entry.frame, kFrameSlack);
    entry.rawKey = looksLikeRawKey(label->text);
    shown.push_back(std::move(entry));
  }
  return shown;
}

std::string LayoutReport::toJson(const std::vector<ShownText>& texts) {
  nlohmann::json list = nlohmann::json::array();
  for (const ShownText& each : texts) {
    nlohmann::json entry{{"object", each.object},  {"text", each.text},
                         {"rect", boxJson(each.rect)}, {"ink", boxJson(each.ink)},
                         {"fits", each.fits},       {"insideFrame", each.insideFrame},
                         {"rawKey", each.rawKey}};
    // The key is left out when there is no frame, and fromJson then leaves the field empty.
    if (each.frame) entry["frame"] = boxJson(*each.frame);
    list.push_back(std::move(entry));
  }
  return nlohmann::json{{"texts", list}}.dump(1) + "\n";
}

std::optional<std::vector<ShownText>> LayoutReport::fromJson(std::string_view json) {
  // The last argument turns exceptions off, so broken JSON comes back as a discarded value.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("texts") || !parsed["texts"].is_array())
    return std::nullopt;
  std::vector<ShownText> texts;
  for (const nlohmann::json& each : parsed["texts"]) {
    if (!each.is_object()) return std::nullopt;
    const std::optional<Rect> rect = boxFrom(each.value("rect", nlohmann::json()));
    const std::optional<Rect> ink = boxFrom(each.value("ink", nlohmann::json()));
    // One entry without a proper "rect" or "ink" rejects the whole report; the other keys may be
    // missing.
    if (!rect || !ink) return std::nullopt;
    ShownText entry;
    entry.object = each.value("object", "");
    entry.text = each.value("text", "");
    entry.rect = *rect;
    entry.ink = *ink;
    if (each.contains("frame")) entry.frame = boxFrom(each["frame"]);
    // Missing flags fall back to the good case, so an entry without them is not reported as cut
    // off or as a raw key.
    entry.fits = each.value("fits", true);
    entry.insideFrame = each.value("insideFrame", true);
    entry.rawKey = each.value("rawKey", false);
    texts.push_back(std::move(entry));
  }
  return texts;
}

}  // namespace carom
