#pragma once

#include <memory>

#include "foundation/numbers/FastLossyDoubleToString.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Text;

// A number of any size: grouped digits alone below the cut-off, digits plus the number's name from
// it on ("1.000" and "million"), or the digits alone when it keeps to one label. Every label is
// optional.
class BigNumberDisplay : public Component {
 public:
  Ref<Text> valueLabel;
  Ref<Text> numberNameLabel;
  Ref<Text> valueLabelAlone;
  bool useSingleLabel = false;
  double valueAloneCutoff = 1000000.0;

  void updateBigNumber(double theNumber);
  // The next update makes a formatter with the cut-off then set.
  void clearFLDTS() { fldToString_.reset(); }

 private:
  std::unique_ptr<FastLossyDoubleToString> fldToString_;
};

}  // namespace carom
