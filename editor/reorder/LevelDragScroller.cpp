/*
 * Fills a strip with one tile per level number and spreads the costly drawing of their pictures
 * over many frames. showLevelMap only labels and places the tiles, then starts a countdown;
 * scrolling restarts it. When it runs out, update queues the undrawn tiles that are on screen and
 * draws one of them in each later frame.
 */
#include "editor/reorder/LevelDragScroller.h"

#include "editor/controller/LevelEditorController.h"
#include "editor/reorder/LevelEditorTinyLevelDisplay.h"
#include "engine/text/AsciiCase.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace carom {

// Hands out the first inactive tile, already switched on, and makes a new one only when none is
// free. Null means the pool is full or the template gave no tile.
LevelEditorTinyLevelDisplay* LevelDragScroller::nextTile() {
  for (const auto& pooled : displayPool) {
    LevelEditorTinyLevelDisplay* tile = pooled.get();
    if (tile && !tile->gameObject()->activeSelf()) {
      tile->gameObject()->setActive(true);
      return tile;
    }
  }
  if (displayPool.size() >= kPoolCapacity) return nullptr;
  GameObject* made = instantiate(displayTemplate, contentRect ? contentRect->transform() : transform());
  auto* tile = made ? made->getComponent<LevelEditorTinyLevelDisplay>() : nullptr;
  if (tile == nullptr) return nullptr;
  displayPool.emplace_back(tile);
  return tile;
}

void LevelDragScroller::showLevelMap(std::optional<std::string_view> map) {
  mapID = map ? std::string(*map) : std::string();
  // Switching the whole pool off first is what lets nextTile hand these tiles out again.
  for (const auto& tile : displayPool) setActive(tile, false);
  activeDisplays.clear();
  generateQueue.clear();
  LevelController* catalogue = LevelController::instance();
  if (catalogue == nullptr) return;
  const float spacing = scrollLayout ? scrollLayout->spacing : 0.0f;
  const float step = tileWidth + spacing;
  const int highest = catalogue->highestAvailableLevel(map);
  for (int number = 1; number <= highest; ++number) {
    LevelEditorTinyLevelDisplay* tile = nextTile();
    if (tile == nullptr) break;
    tile->setLevel(LevelMeta::compoundLevelID(number, "", map.value_or("")), true);
    // Keeps the sibling order equal to the level order, whichever pooled tile was reused.
    tile->transform()->setAsLastSibling();
    activeDisplays.emplace_back(tile);
  }
  if (RectTransform* content = contentRect.get()) {
    // Leaves room for one tile more than shown: 9 tiles of 150 with spacing 10 give 160 * 10 =
    // 1600, placed at x 800.
    const float width = step * static_cast<float>(activeDisplays.size() + 1);
    content->sizeDelta.x = width;
    content->setAnchoredPosition({width / 2, content->anchoredPosition().y});
  }
  checkCountdown = kAfterMapChange;
  shouldCheck = true;
  armedFrame_ = Time::frameCount();
}

void LevelDragScroller::dragDidChange() {
  checkCountdown = kAfterScroll;
  shouldCheck = true;
}

void LevelDragScroller::levelWithIDDidUpdate(std::string_view levelID) {
  for (const auto& tile : activeDisplays) {
    if (tile) tile->levelWithIDDidUpdate(levelID);
  }
}

LevelEditorTinyLevelDisplay* LevelDragScroller::tileFor(std::string_view levelID) const {
  for (const auto& tile : activeDisplays) {
    if (tile && AsciiCase::equal(tile->levelID(), levelID)) return tile.get();
  }
  return nullptr;
}

void LevelDragScroller::checkDisplayDrag() {
  const LevelEditorController* editor = LevelEditorController::current();
  const Camera* camera = editor ? editor->snapCam() : nullptr;
  for (const auto& tile : activeDisplays) {
    // A tile still waiting in the queue can be added twice; the second draw does nothing, as
    // needsGeneration is false by then.
    if (tile && tile->needsGeneration && tile->isOnScreen(camera)) generateQueue.push_back(tile);
  }
}

void LevelDragScroller::update() {
  if (const ScrollRect* scroll = visibleRect.get()) {
    const float at = scroll->horizontalNormalizedPosition();
    if (at != lastScroll_) {
      lastScroll_ = at;
      dragDidChange();
    }
  }
  // Skips tiles that no longer exist, but draws at most one per frame.
  while (!generateQueue.empty()) {
    LevelEditorTinyLevelDisplay* tile = generateQueue.front().get();
    generateQueue.pop_front();
    if (tile == nullptr) continue;
    tile->generateLevelDisplay();
    break;
  }
  if (!shouldCheck) return;
  checkCountdown -= Time::deltaTime();
  // New tiles take their places when the frame is laid out, after this frame's updates.
  if (checkCountdown <= 0.0f && Time::frameCount() > armedFrame_ + 1) {
    checkDisplayDrag();
    shouldCheck = false;
  }
}

}  // namespace carom
