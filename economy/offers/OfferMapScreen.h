#pragma once

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the offer panel asks of the map screen, which stands above the economy: its side tabs hide
// while an offer covers it. The map's side installs it; the neutral form has no map screen.
class OfferMapScreen : public ServiceSlot<OfferMapScreen> {
 public:
  virtual ~OfferMapScreen() = default;
  virtual void hideMapTabs() { standingIn("OfferMapScreen"); }
};

}  // namespace carom
