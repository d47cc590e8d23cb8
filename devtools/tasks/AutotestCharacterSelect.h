#pragma once

#include "devtools/tasks/AutotestShop.h"

namespace carom {

// A selection list's picker; it offers a scroll step before each button, which does nothing here.
class AutotestCharacterSelect : public AutotestShop {
 protected:
  void offerButton(Button& button) override;
};

}  // namespace carom
