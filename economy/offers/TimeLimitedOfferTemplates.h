#pragma once

namespace carom {

class Transform;

// The recipe of "TimeLimitedOfferPanel" and the map's button of a time-limited offer.
class TimeLimitedOfferTemplates {
 public:
  static void registerAll();
  static void buildMapButton(Transform* slot);
};

}  // namespace carom
