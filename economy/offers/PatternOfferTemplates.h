#pragma once

#include <functional>

namespace carom {

class Transform;

// The recipes of "PatternPurchasePanel" and "PatternLastChancePanel", and the map's ball-offer
// button with its countdown.
class PatternOfferTemplates {
 public:
  static void registerAll();
  // A press runs the map screen's own handler, given as `pressed`.
  static void buildMapButton(Transform* slot, std::function<void()> pressed);
};

}  // namespace carom
