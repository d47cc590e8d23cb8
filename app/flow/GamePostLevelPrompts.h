#pragma once

#include <string>

#include "services/prompts/PostLevelPrompts.h"
#include "services/prompts/RateMeReward.h"

namespace carom {

class InstalledServices;

// The prompts on the way back from a level as this game has them: the reminders' permission
// question, the rate-me question after a three-star win on the map shown, with its reward through
// the chest reveal, the ball-pattern offer's start, a won daily challenge's reward and the high-score
// share panel. The interstitial is the base's, through the
// advert network; the others keep their neutral answers until their owners join them.
class GamePostLevelPrompts : public PostLevelPrompts {
 public:
  static void installOn(InstalledServices& services);

  void tryShowPermissionPanel(Action completion) override;
  bool canShowRatePanelAfterLevelWin(int levelNumber) override;
  void showRateMe() override;
  void tryActivateSpecialWumbleBallOffer() override;
  void awardDailyChallengeLoot(Action completion) override;
  bool shareIsSupported() override;
  void showHighScoreShare(int score, int levelNumber) override;

 private:
  // The level the last question was about, which the prompt then records.
  int askedLevel_ = 0;
};

// Grants the rate-me reward through the chest reveal.
class ChestRateMeReward : public RateMeReward {
 public:
  void grant(const std::string& reward, const std::string& source) override;
};

}  // namespace carom
