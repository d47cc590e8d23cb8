#include "devtools/screencap/LayoutReport.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Rect.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

constexpr float kFadedOut = 0.02f;

std::string objectPath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* up = object.transform()->parent(); up != nullptr; up = up->parent()) {
    path = up->gameObject()->name() + "/" + path;
  }
  return path;
}

bool onScreen(const Rect& rect) {
  return rect.width > 0.5f && rect.height > 0.5f && rect.xMax() > 0.0f && rect.yMax() > 0.0f &&
         rect.xMin() < static_cast<float>(Screen::width()) && rect.yMin() < static_cast<float>(Screen::height());
}

bool blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

}  // namespace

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
    entry.x = area.x;
    entry.y = area.y;
    entry.width = area.width;
    entry.height = area.height;
    entry.fits = label->layout().fits;
    entry.rawKey = looksLikeRawKey(label->text);
    shown.push_back(std::move(entry));
  }
  return shown;
}

std::string LayoutReport::toJson(const std::vector<ShownText>& texts) {
  nlohmann::json list = nlohmann::json::array();
  for (const ShownText& each : texts) {
    list.push_back({{"object", each.object},
                    {"text", each.text},
                    {"rect", {each.x, each.y, each.width, each.height}},
                    {"fits", each.fits},
                    {"rawKey", each.rawKey}});
  }
  return nlohmann::json{{"texts", list}}.dump(1) + "\n";
}

std::optional<std::vector<ShownText>> LayoutReport::fromJson(std::string_view json) {
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (parsed.is_discarded() || !parsed.contains("texts") || !parsed["texts"].is_array()) return std::nullopt;
  std::vector<ShownText> texts;
  for (const nlohmann::json& each : parsed["texts"]) {
    const nlohmann::json& rect = each.value("rect", nlohmann::json::array());
    if (!rect.is_array() || rect.size() != 4) return std::nullopt;
    ShownText entry;
    entry.object = each.value("object", "");
    entry.text = each.value("text", "");
    entry.x = rect[0].get<float>();
    entry.y = rect[1].get<float>();
    entry.width = rect[2].get<float>();
    entry.height = rect[3].get<float>();
    entry.fits = each.value("fits", true);
    entry.rawKey = each.value("rawKey", false);
    texts.push_back(std::move(entry));
  }
  return texts;
}

}  // namespace carom
