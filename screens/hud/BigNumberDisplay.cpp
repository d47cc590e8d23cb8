/*
 * Formats a number and switches between a lone label and a value and name pair, so that one layout
 * is hidden whenever the other is shown.
 */
#include "screens/hud/BigNumberDisplay.h"

#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"

namespace carom {
namespace {

void show(const Ref<Text>& label, bool shown, const std::string* text = nullptr) {
  Text* each = label.get();
  if (each == nullptr) return;
  // Without a text the label keeps its old one and only its visibility changes.
  if (text) each->text = *text;
  each->gameObject()->setActive(shown);
}

}  // namespace

void BigNumberDisplay::updateBigNumber(double theNumber) {
  // The cut-off is read only here, so a later change to it needs clearFLDTS() to take effect.
  if (!fldToString_) fldToString_ = std::make_unique<FastLossyDoubleToString>(valueAloneCutoff, 3);
  fldToString_->setDouble(theNumber);
  const std::string& digits = fldToString_->digits();
  if (!fldToString_->needsName || useSingleLabel) {
    show(valueLabel, false);
    show(numberNameLabel, false);
    show(valueLabelAlone, true, &digits);
    return;
  }
  const std::string name = fldToString_->numberName();
  if (Text* alone = valueLabelAlone.get()) alone->text = digits;
  show(valueLabel, true, &digits);
  show(numberNameLabel, true, &name);
  show(valueLabelAlone, false);
}

}  // namespace carom
