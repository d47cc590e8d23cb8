#pragma once

#include "platform/core/Vector.h"

namespace carom {

class EarnCoinsAdOffer;
class Transform;

// The recipes of the advert panels around play: the upsell panel that frames an interstitial
// ("InterstitialPresentationPanel") and the last-heart offer ("LastLifeAdPanel"), and the
// success screen's earn-coins banner.
class AdvertScreenTemplates {
 public:
  static void registerAll();
  // A banner button with the offer's text, centred at position; hidden until the offer shows.
  static EarnCoinsAdOffer* earnCoinsBanner(Transform* parent, Vector2 position);
};

}  // namespace carom
