#include "app/flow/SupportCodeLinks.h"

#include <memory>

#include "app/flow/InstalledServices.h"
#include "economy/rewards/ChestReveal.h"
#include "services/redeem/CodeRedeemController.h"

namespace carom {

void SupportCodeLinks::installOn(InstalledServices& services) {
  services.install<RedeemReveal>(std::make_unique<ChestRedeemReveal>());
}

void ChestRedeemReveal::reveal(const std::vector<std::string>& rewards, std::function<void()> completion) {
  ChestReveal::current().showChestOpen(rewards, CodeRedeemController::kRewardSource, BoxType::standard,
                                       std::move(completion));
}

}  // namespace carom
