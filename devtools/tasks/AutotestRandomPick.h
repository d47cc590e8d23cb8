#pragma once

#include <string>
#include <vector>

#include "devtools/bot/AutotestTask.h"

namespace carom {

class Button;

// Presses any button of its panel, the bars and the shared close and pause buttons, but the
// excluded ones.
class AutotestRandomPick : public AutotestTask {
 public:
  // Scene data.
  std::vector<std::string> exclusionList;
  std::string iterationPrefix;
  int lastActionIndex = -1;

  void queueTasks() override;
  void fillActionList() override;
  void pickButton();
  // Walks through the listed actions whose keys start with the prefix, one per call.
  void nextActionThatMatchesPrefix();
  void randomActionThatMatchesPrefix();

 protected:
  virtual bool excluded(const Button& button) const;
  // Offers one pressable button; the selection list adds its own step before it.
  virtual void offerButton(Button& button);
  std::vector<Button*> pressableButtons();
  std::vector<const AutotestAction*> prefixCandidates() const;
  void reportNoPrefixMatch();
};

}  // namespace carom
