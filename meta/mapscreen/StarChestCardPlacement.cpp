/*
 * Chooses where the star chest's card stands and then keeps it in step with the map. place()
 * gathers the screen rectangles of the shown buttons, tries a fixed series of positions and keeps
 * the one that covers the least button area. It also records that position and the map's
 * horizontal screen position, and lateUpdate() derives every later position from these two. Until
 * place() has run once with both references set, lateUpdate() leaves the card alone.
 */
#include "meta/mapscreen/StarChestCardPlacement.h"

#include <algorithm>
#include <limits>

#include "meta/map/LevelButton.h"
#include "meta/map/LevelButtonController.h"
#include "meta/map/MapController.h"
#include "meta/map/MapSection.h"
#include "meta/map/NarrativeMapButton.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {
namespace {

// Clear of the top and bottom bars.
constexpr float kTopBar = 200.0f;
constexpr float kBottomBar = 170.0f;
constexpr float kScreenHeight = 1920.0f;
// The three stars stand over a level button by about three quarters of its height.
constexpr float kStarsAbove = 0.75f;

// Both sides must be positive before they are multiplied, since two negative gaps would otherwise
// give a positive area. For example, x spans 0 to 100 and 80 to 180 with y spans 0 to 50 and 30 to
// 80 share 20 by 20, giving 400.
float overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
  const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
  return w > 0 && h > 0 ? w * h : 0.0f;
}

// Buttons that are hidden, or that have no rectangle, cannot be covered and are skipped. The extra
// share stretches only the height: with 0.75 a button 100 high counts as 175, with 0 it keeps its
// size.
void addRect(std::vector<Rect>& rects, const GameObject* button, float above) {
  if (button == nullptr || !button->activeInHierarchy()) return;
  const RectTransform* rect = button->getComponent<RectTransform>();
  if (rect == nullptr) return;
  Rect shown = rect->screenRect();
  shown.height *= 1.0f + above;
  rects.push_back(shown);
}

}  // namespace

std::vector<Rect> StarChestCardPlacement::buttonRects() {
  std::vector<Rect> rects;
  const MapController* map = MapController::instance();
  if (map == nullptr) return rects;
  for (const auto& entry : map->activeSections) {
    const MapSection* section = entry.get();
    const LevelButtonController* buttons = section ? section->mapLevels.get() : nullptr;
    if (buttons == nullptr) continue;
    for (const auto& level : buttons->buttons) addRect(rects, level ? level->gameObject() : nullptr, kStarsAbove);
    for (const auto* list : {&buttons->narrativeButtons, &buttons->mapChestButtons}) {
      for (const auto& other : *list) addRect(rects, other ? other->gameObject() : nullptr, 0.0f);
    }
  }
  return rects;
}

// Without a map, its scroll parent or a rectangle the answer is 0. Only differences between two
// readings are used, so the absolute value does not matter.
float StarChestCardPlacement::mapScreenX() {
  const MapController* map = MapController::instance();
  const Transform* scroll = map ? map->mapScrollParent.get() : nullptr;
  const RectTransform* rect = scroll ? scroll->gameObject()->getComponent<RectTransform>() : nullptr;
  return rect ? rect->screenRect().center().x : 0.0f;
}

// Five rows of three columns, in order of preference: the top and bottom rows, one step inward
// from each, then the middle, with the centre column first in each row. With the fallback sizes (a
// 520 by 180 card on 1080 by 1920) the top row is 960 - 200 - 90 = 670, the bottom row -960 + 170
// + 90 = -700, the inner rows 454 and -484, and the side columns stand at 260 either way.
std::vector<Vector2> StarChestCardPlacement::places() const {
  const RectTransform* shown = card.get();
  const RectTransform* parent = slot ? slot->parentRect() : nullptr;
  const Vector2 size = shown ? shown->sizeDelta : Vector2{520, 180};
  const float halfHeight = (parent ? parent->rect().height : kScreenHeight) * 0.5f;
  const float halfWidth = (parent ? parent->rect().width : 1080.0f) * 0.5f;
  const float top = halfHeight - kTopBar - size.y * 0.5f;
  const float bottom = -halfHeight + kBottomBar + size.y * 0.5f;
  // A card nearly as wide as its parent would make this negative; at 0 the three columns coincide
  // instead of swapping sides.
  const float side = std::max(0.0f, halfWidth - size.x * 0.5f - 20.0f);
  std::vector<Vector2> all;
  for (const float y : {top, bottom, top - size.y * 1.2f, bottom + size.y * 1.2f, 0.0f}) {
    for (const float x : {0.0f, -side, side}) all.push_back({x, y});
  }
  return all;
}

void StarChestCardPlacement::place() {
  RectTransform* moved = slot.get();
  const RectTransform* shown = card.get();
  if (moved == nullptr || shown == nullptr) return;
  // The screen's size and the map's buttons as they stand this frame.
  if (Canvas* canvas = moved->canvas()) canvas->updateLayout();
  if (const MapController* map = MapController::instance(); map && map->mapObject) {
    if (Canvas* mapCanvas = map->mapObject->getComponent<Canvas>()) mapCanvas->updateLayout();
  }
  const std::vector<Rect> buttons = buttonRects();
  // Starting from infinity lets the first candidate win over the slot's present position.
  float least = std::numeric_limits<float>::infinity();
  Vector2 best = moved->anchoredPosition();
  for (const Vector2 candidate : places()) {
    // The slot really moves to each candidate, because the card's screen rectangle can only be
    // read where it stands; the best position has to be set again after the loop.
    moved->setAnchoredPosition(candidate);
    float covered = 0.0f;
    for (const Rect& button : buttons) covered += overlap(shown->screenRect(), button);
    // Strictly less, so among equally covered places the earlier and preferred one stays. The
    // first place that covers nothing ends the search.
    if (covered < least) {
      least = covered;
      best = candidate;
    }
    if (covered <= 0.0f) break;
  }
  moved->setAnchoredPosition(best);
  placed_ = best;
  mapXWhenPlaced_ = mapScreenX();
}

void StarChestCardPlacement::lateUpdate() {
  RectTransform* moved = slot.get();
  const RectTransform* shown = card.get();
  if (moved == nullptr || shown == nullptr || !mapXWhenPlaced_) return;
  const Rect screen = shown->screenRect();
  // A card without width on screen would make the scale below a division by zero.
  if (screen.width <= 0.0f) return;
  // Converts the map's movement from screen pixels to the card's units: a card 520 units wide that
  // fills 260 pixels gives 2, so a map dragged 30 pixels moves the card 60 units. Working from the
  // recorded place, not the current one, keeps errors from adding up frame by frame.
  const float unitsPerPixel = shown->sizeDelta.x / screen.width;
  moved->setAnchoredPosition({placed_.x + (mapScreenX() - *mapXWhenPlaced_) * unitsPerPixel, placed_.y});
}

}  // namespace carom
