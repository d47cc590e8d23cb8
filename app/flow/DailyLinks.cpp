#include "app/flow/DailyLinks.h"

#include <memory>

#include "app/flow/EventLinks.h"
#include "app/flow/InstalledServices.h"
#include "screens/neighbours/ScreenNeighbours.h"

namespace carom {
namespace {

class DailyScreens : public ScreenNeighbours {
 public:
  void showDailySeededEvent() override { EventLinks::showDailySeededEvent(); }
  void showDailyChallengeEvent() override { EventLinks::showDailyChallengeEvent(); }
};

}  // namespace

void DailyLinks::installOn(InstalledServices& services) {
  services.install<ScreenNeighbours>(std::make_unique<DailyScreens>());
}

}  // namespace carom
