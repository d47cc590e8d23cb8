/*
 * Gives each level from 1 to the configured last one a pooled display, stacks the displays
 * downwards with a gap between them, and sizes the content to the total so that it can scroll.
 */
#include "devtools/progression/GameProgressionPanel.h"

#include <algorithm>

#include "engine/config/EnvironmentController.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"

namespace carom {
namespace {

constexpr float kGap = 24.0f;

}  // namespace

int GameProgressionPanel::bootCompletion() {
  const int last = std::max(0, EnvironmentController::instance().intForKey("max level number in release", 0));
  if (!displayPool) {
    displayPool = std::make_unique<TypedObjectPool<GameProgressionLevelDisplay>>(templateDisplay.get(),
                                                                                 static_cast<std::size_t>(last));
  }
  // Displays handed out at an earlier showing go back first, so the loop starts again from a full
  // pool.
  displayPool->reset();
  float y = 0.0f;
  for (int level = 1; level <= last; ++level) {
    GameProgressionLevelDisplay* display = displayPool->nextItem();
    if (display == nullptr) break;
    // The height follows from the line count: 5 lines give 5 * 40 = 200, and the next level then
    // starts 224 lower.
    const float height = static_cast<float>(display->bootstrap(level)) * GameProgressionLevelDisplay::kLineHeight;
    if (auto* rect = display->gameObject()->getComponent<RectTransform>()) {
      rect->sizeDelta = {rect->sizeDelta.x, height};
      rect->setAnchoredPosition({0.0f, -y});
    }
    y += height + kGap;
  }
  // The column starts at its top.
  if (RectTransform* column = content.get()) {
    column->sizeDelta = {column->sizeDelta.x, y};
    column->setAnchoredPosition({column->anchoredPosition().x, 0.0f});
  }
  return last;
}

}  // namespace carom
