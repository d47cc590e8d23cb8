/*
 * Checks how a task picks among its offered actions by name prefix. Each offered action records
 * its own key in a shared list when it runs, so the order of that list is the order of the picks.
 * The index of the last pick lives in the task and carries over from call to call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/tasks/AutotestRandomPick.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class AutotestRandomPickTest : public ::testing::Test {
 protected:
  AutotestRandomPickTest() {
    task = GameObject::create("Shop")->addComponent<AutotestRandomPick>();
  }
  void offer(const std::vector<std::string>& keys) {
    task->actions.clear();
    // The key is captured by value because the callback outlives the loop variable and the
    // caller's temporary list.
    for (const std::string& key : keys) task->actions.emplace_back(key, [this, key] { ran.push_back(key); });
  }

  TestGame game;
  AutotestRandomPick* task = nullptr;
  std::vector<std::string> ran;
};

TEST_F(AutotestRandomPickTest, NextPrefixButtonWalksTheMatchingActionsInTurn) {
  offer({"[Buy_A]", "[other]", "[buy_b]", "[BUY_C]"});
  task->iterationPrefix = "[buy";
  for (int call = 0; call < 4; ++call) task->nextActionThatMatchesPrefix();
  // Matching ignores case, "[other]" is passed over, and the fourth call wraps round to the first
  // match.
  EXPECT_EQ(ran, (std::vector<std::string>{"[Buy_A]", "[buy_b]", "[BUY_C]", "[Buy_A]"}));
}

TEST_F(AutotestRandomPickTest, ASingleMatchRunsWithoutMovingTheIndexAndAnEmptyPrefixMatchesAll) {
  offer({"[Buy_A]", "[other]"});
  task->iterationPrefix = "[buy";
  task->nextActionThatMatchesPrefix();
  EXPECT_EQ(task->lastActionIndex, -1);
  EXPECT_EQ(ran, std::vector<std::string>{"[Buy_A]"});

  ran.clear();
  task->iterationPrefix.clear();
  task->nextActionThatMatchesPrefix();
  task->nextActionThatMatchesPrefix();
  // The single match left the index at -1, so this walk starts at the first action.
  EXPECT_EQ(ran, (std::vector<std::string>{"[Buy_A]", "[other]"}));
}

TEST_F(AutotestRandomPickTest, NoMatchRunsNothing) {
  offer({"[other]"});
  task->iterationPrefix = "[buy";
  task->nextActionThatMatchesPrefix();
  task->randomActionThatMatchesPrefix();
  EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace carom
