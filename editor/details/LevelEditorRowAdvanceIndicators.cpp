/*
 * Shows a number of marks and recycles them. Marks move from the pool to the shown list and back
 * on reset, so the recipe is used only when the pool has none left. showAdvance adds to what is
 * shown, so reset comes first for a fresh count.
 */
#include "editor/details/LevelEditorRowAdvanceIndicators.h"

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"

namespace carom {

GameObject* LevelEditorRowAdvanceIndicators::nextPlaceholder() {
  GameObject* indicator = nullptr;
  // A pooled reference may have lost its object; such entries are dropped until a live one turns
  // up.
  while (indicator == nullptr && !pool.empty()) {
    indicator = pool.back().get();
    pool.pop_back();
  }
  if (indicator == nullptr) indicator = instantiate(indicatorTemplate, holder.get() ? holder.get() : transform());
  if (indicator == nullptr) return nullptr;
  indicator->setActive(true);
  indicator->transform()->setAsFirstSibling();
  shown.emplace_back(indicator);
  return indicator;
}

void LevelEditorRowAdvanceIndicators::showAdvance(int count, int) {
  for (int i = 0; i < count; ++i) {
    if (nextPlaceholder() == nullptr) return;
  }
}

void LevelEditorRowAdvanceIndicators::reset() {
  setActive(placeholder, false);
  for (const auto& indicator : shown) {
    if (!indicator) continue;
    indicator->setActive(false);
    pool.push_back(indicator);
  }
  shown.clear();
}

}  // namespace carom
