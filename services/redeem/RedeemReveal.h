#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// How a support code's grants reach the player: the app installs the chest reveal. The neutral
// form grants nothing and runs the completion, so a redeem still ends with its outcome.
class RedeemReveal : public ServiceSlot<RedeemReveal> {
 public:
  virtual ~RedeemReveal() = default;
  virtual void reveal(const std::vector<std::string>& rewards, std::function<void()> completion);
};

}  // namespace carom
