#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screens/options/SupportDataUpload.h"
#include "services/redeem/RedeemReveal.h"

namespace carom {

class InstalledServices;

// What support asks of the game: a redeemed code's grants go through the chest reveal, and the
// issue report's upload goes to the support service.
class SupportCodeLinks {
 public:
  static void installOn(InstalledServices& services);
};

class ChestRedeemReveal : public RedeemReveal {
 public:
  void reveal(const std::vector<std::string>& rewards, std::function<void()> completion) override;
};

}  // namespace carom

namespace carom {

class ServiceSupportDataUpload : public SupportDataUpload {
 public:
  void sendSupportData(const std::string& purchaseJson, const std::vector<SaveFileDump>& saveData, Success success,
                       Fail fail) override;
};

}  // namespace carom
