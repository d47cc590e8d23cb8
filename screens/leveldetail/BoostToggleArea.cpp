/*
 * Lays out start-of-level boost toggles and carries the player's choice from them into the shared
 * LevelStartBoosts. The overrides that take an area keep no list of their own: each call searches
 * the area's children afresh and hands the result to the static version that works on Toggles.
 * Toggles hold Refs, and a pass skips those that no longer resolve.
 */
#include "screens/leveldetail/BoostToggleArea.h"

#include <string>

#include "platform/core/GameObject.h"
#include "screens/leveldetail/LevelDetailTemplate.h"
#include "screens/leveldetail/StartWithBoostButton.h"
#include "screens/neighbours/LevelStartBoosts.h"

namespace carom {

BoostToggleArea::Toggles BoostToggleArea::addToggles(Transform* parent, float spacing) {
  Toggles toggles;
  const std::vector<std::string> types = LevelStartBoosts::current().boostTypes();
  for (std::size_t i = 0; i < types.size(); ++i) {
    // Centres the row on x = 0: three types at a spacing of 200 land at -200, 0 and 200, a single
    // one at 0.
    const float x = (static_cast<float>(i) - (static_cast<float>(types.size()) - 1) * 0.5f) * spacing;
    toggles.emplace_back(LevelDetailTemplate::boostToggle(parent, types[i], {x, 0}));
  }
  return toggles;
}

void BoostToggleArea::bootAll(const Toggles& toggles) {
  // No level yet, so no recommendation.
  for (const Ref<StartWithBoostButton>& toggle : toggles) {
    if (StartWithBoostButton* button = toggle.get()) button->boostrap(nullptr);
  }
}

void BoostToggleArea::refreshAll(const Toggles& toggles) {
  for (const Ref<StartWithBoostButton>& toggle : toggles) {
    if (StartWithBoostButton* button = toggle.get()) button->updateOnPanelReshow();
  }
}

void BoostToggleArea::queueToggledOn(const Toggles& toggles) {
  LevelStartBoosts& boosts = LevelStartBoosts::current();
  // Clearing first makes the queue match the toggles as they stand now, so a repeated call doesn't
  // pile up boosts.
  boosts.clearStartingBoosts();
  for (const Ref<StartWithBoostButton>& toggle : toggles) {
    StartWithBoostButton* button = toggle.get();
    if (button && button->isOn()) boosts.addStartBoost(button->boostType);
  }
}

BoostToggleArea::Toggles BoostToggleArea::togglesUnder(const GameObject& area) {
  Toggles toggles;
  for (StartWithBoostButton* button : area.getComponentsInChildren<StartWithBoostButton>(true))
    toggles.emplace_back(button);
  return toggles;
}

void BoostToggleArea::boot(GameObject& area) { bootAll(togglesUnder(area)); }

void BoostToggleArea::refresh(GameObject& area) { refreshAll(togglesUnder(area)); }

void BoostToggleArea::queueToggledOn(GameObject& area) { queueToggledOn(togglesUnder(area)); }

}  // namespace carom
