#include "economy/rewards/ChestReveal.h"

#include "economy/rewards/AwardPanelController.h"

namespace carom {

void ChestReveal::showChestOpen(const std::vector<std::string>& rewards, std::string_view source, BoxType,
                                std::function<void()> completion) {
  standingIn("ChestReveal");
  for (const std::string& reward : rewards) AwardPanelController::awardItemNoFanfare(reward, 1, source, 0);
  if (completion) completion();
}

}  // namespace carom
