#pragma once

namespace carom {

class SpecialOfferCalloutButton;
class Transform;

// The map's special-offer button: the offer's icon in a badge with its countdown under it, at the
// right edge of the map screen.
class SpecialOfferCalloutTemplate {
 public:
  static SpecialOfferCalloutButton* build(Transform* slot);
};

}  // namespace carom
