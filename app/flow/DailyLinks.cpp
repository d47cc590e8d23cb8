#include "app/flow/DailyLinks.h"

#include <memory>

#include "app/flow/EventLinks.h"
#include "app/flow/InstalledServices.h"
#include "meta/events/DailyEvents.h"
#include "screens/neighbours/ScreenNeighbours.h"
#include "services/prompts/PostLevelPrompts.h"

namespace carom {
namespace {

class DailyScreens : public ScreenNeighbours {
 public:
  void showDailySeededEvent() override { EventLinks::showDailySeededEvent(); }
  void showDailyChallengeEvent() override { EventLinks::showDailyChallengeEvent(); }
};

class DailyChallengeLoot : public PostLevelPrompts {
 public:
  void awardDailyChallengeLoot(Action completion) override { DailyEvents::awardDailyChallengeLoot(std::move(completion)); }
};

}  // namespace

void DailyLinks::installOn(InstalledServices& services) {
  services.install<ScreenNeighbours>(std::make_unique<DailyScreens>());
  services.install<PostLevelPrompts>(std::make_unique<DailyChallengeLoot>());
}

}  // namespace carom
