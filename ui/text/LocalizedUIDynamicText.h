#pragma once

#include <string>

#include "ui/text/LocalizedTextBase.h"

namespace carom {

// Shows the text of `key` with its "<1>", "<2>" and "<3>" filled in, and follows language switches.
// The values go in after the lookup's replacements, so they show as given.
class LocalizedUIDynamicText : public LocalizedTextBase {
 public:
  std::string replacement1;
  std::string replacement2;
  std::string replacement3;

  void updateReplacements(std::string rep1, std::string rep2, std::string rep3);
  void updateText() override;
  void clearText();
};

}  // namespace carom
