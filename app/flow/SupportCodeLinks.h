#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/redeem/RedeemReveal.h"

namespace carom {

class InstalledServices;

// What the support code redeem asks of the game: its grants go through the chest reveal.
class SupportCodeLinks {
 public:
  static void installOn(InstalledServices& services);
};

class ChestRedeemReveal : public RedeemReveal {
 public:
  void reveal(const std::vector<std::string>& rewards, std::function<void()> completion) override;
};

}  // namespace carom
