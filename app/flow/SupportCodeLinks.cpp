/*
 * Fills the two slots through which support features reach the game, one for showing a redeemed
 * code's rewards and one for sending the issue report.
 */
#include "app/flow/SupportCodeLinks.h"

#include <memory>

#include "app/flow/InstalledServices.h"
#include "economy/rewards/ChestReveal.h"
#include "services/redeem/CodeRedeemController.h"
#include "services/support/SupportData.h"

namespace carom {

void SupportCodeLinks::installOn(InstalledServices& services) {
  services.install<RedeemReveal>(std::make_unique<ChestRedeemReveal>());
  services.install<SupportDataUpload>(std::make_unique<ServiceSupportDataUpload>());
}

void ServiceSupportDataUpload::sendSupportData(const std::string& purchaseJson, const std::vector<SaveFileDump>& saveData,
                                               Success success, Fail fail) {
  // The callbacks are moved on, so nothing here may call them afterwards; reporting success or
  // failure is left to SupportData.
  SupportData::sendSupportData(purchaseJson, saveData, std::move(success), std::move(fail));
}

void ChestRedeemReveal::reveal(const std::vector<std::string>& rewards, std::function<void()> completion) {
  // The rewards are shown together in one standard chest, under the redeem controller's own source
  // name.
  ChestReveal::current().showChestOpen(rewards, CodeRedeemController::kRewardSource, BoxType::standard,
                                       std::move(completion));
}

}  // namespace carom
