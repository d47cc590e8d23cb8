/*
 * Drives an action list by hand, without the runner stepping it. A repeated action is followed by
 * a plain one, so the counts show both how often the first ran and that the list then moved on
 * exactly once.
 */
#include <gtest/gtest.h>

#include "devtools/script/AutotestActionList.h"
#include "devtools/script/AutotestScriptController.h"
#include "platform/core/GameObject.h"
#include "tests/ui/panels/PanelFixture.h"

namespace carom {
namespace {

class AutotestActionListTest : public PanelFixture {
 protected:
  AutotestActionListTest() {
    GameObject::create("Runner", root->transform())->addComponent<AutotestScriptController>();
  }
};

TEST_F(AutotestActionListTest, ARepeatedStepRunsAgainWhileItAnswersTrueUpToItsLimit) {
  struct Case {
    int trueAnswers;
    int limit;
    int runs;
  };
  // The limit counts repeats after the first run: three true answers and the final false make 4
  // runs, while nine true answers stop at 1 + 5 = 6.
  for (const Case& c : {Case{0, 5, 1}, Case{3, 5, 4}, Case{9, 5, 6}}) {
    SCOPED_TRACE(c.trueAnswers);
    int runs = 0;
    int after = 0;
    AutotestActionList list;
    list.addRepeatedAction("mapPanel", 1.0f, c.limit, [&runs, &c] { return ++runs <= c.trueAnswers; });
    list.addAction("mapPanel", 1.0f, [&after] { ++after; });
    // A start from the top counts the repeats afresh.
    for (int pass = 0; pass < 2; ++pass) {
      runs = after = 0;
      list.resetTest();
      while (!list.testIsComplete()) list.processNextStep();
      EXPECT_EQ(runs, c.runs);
      EXPECT_EQ(after, 1);
    }
  }
}

}  // namespace
}  // namespace carom
