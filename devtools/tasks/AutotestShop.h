#pragma once

#include "devtools/tasks/AutotestRandomPick.h"

namespace carom {

// A shop's picker: its buy buttons (named with the prefix) are pressed only while coins are short.
class AutotestShop : public AutotestRandomPick {
 public:
  static constexpr int kEnoughCoins = 1000;

  AutotestShop() { iterationPrefix = "none"; }

 protected:
  bool excluded(const Button& button) const override;
};

}  // namespace carom
