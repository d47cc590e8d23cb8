#pragma once

#include "ui/text/LocalizedTextBase.h"

namespace carom {

// Shows the text of `key` and follows language switches; screens that change `key` call updateText.
class LocalizedUIText : public LocalizedTextBase {
 public:
  void updateText() override;
};

}  // namespace carom
