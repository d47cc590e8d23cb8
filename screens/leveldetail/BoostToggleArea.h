#pragma once

#include <vector>

#include "meta/events/StartBoostArea.h"
#include "platform/core/Ref.h"

namespace carom {

class StartWithBoostButton;
class Transform;

// Start-of-level boost toggles as the entry screens use them: drawn for a start without a level,
// redrawn when their screen shows again, and the ones toggled on queued as the starting boosts.
class BoostToggleArea : public StartBoostArea {
 public:
  using Toggles = std::vector<Ref<StartWithBoostButton>>;

  // One toggle per boost type in a row under the parent.
  static Toggles addToggles(Transform* parent, float spacing);
  static void bootAll(const Toggles& toggles);
  static void refreshAll(const Toggles& toggles);
  static void queueToggledOn(const Toggles& toggles);

  void boot(GameObject& area) override;
  void refresh(GameObject& area) override;
  void queueToggledOn(GameObject& area) override;

 private:
  static Toggles togglesUnder(const GameObject& area);
};

}  // namespace carom
