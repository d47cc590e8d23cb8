#pragma once

#include <functional>
#include <string>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the success screen asks of the online services and events on its way back: the prompts that
// may take the place of the map, the post-level advert, the daily challenge loot and sharing. The
// neutral form shows nothing and runs every completion at once, so the way back never stalls; its
// post-level advert is the advert network's interstitial.
class PostLevelPrompts : public ServiceSlot<PostLevelPrompts> {
 public:
  using Action = std::function<void()>;

  virtual ~PostLevelPrompts() = default;
  virtual void tryShowPermissionPanel(Action completion);
  virtual bool canShowRatePanelAfterLevelWin(int levelNumber);
  virtual void showRateMe();
  virtual bool shouldShowSignIntoGooglePanel();
  virtual void showSignIntoGooglePanel();
  virtual void showInterstitial(const std::string& placement, Action completion);
  virtual void awardDailyChallengeLoot(Action completion);
  virtual void tryActivateSpecialWumbleBallOffer();
  virtual bool shareIsSupported();
  virtual void showHighScoreShare(int score, int levelNumber);
  virtual void stopCompoundEvent(const std::string& key);
};

}  // namespace carom
