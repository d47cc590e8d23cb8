#pragma once

#include "platform/core/Component.h"

namespace carom {

// A treasure falling out of a block: the lower edge awards it and shows its note when it lands.
class TreasureItem : public Component {
 public:
  virtual void awardTreasure() = 0;
  virtual void showNote() = 0;
};

}  // namespace carom
