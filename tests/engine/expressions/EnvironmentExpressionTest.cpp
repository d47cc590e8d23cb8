/*
 * Checks that expressions can use stored keys as integer names, in any letter case.
 */
#include <gtest/gtest.h>

#include "engine/config/EnvironmentController.h"

namespace carom {
namespace {

TEST(EnvironmentExpression, NamesReadIntegerKeysWithNegativeAndMissingValuesAsZero) {
  EnvironmentController store;
  store.addEnvironmentValueForKey("4", "lives");
  store.addEnvironmentValueForKey("-3", "debt");
  store.addEnvironmentValueForKey("many", "words");
  EXPECT_EQ(store.evaluateString("lives * 2 + 1"), 9);
  // The stored -3 counts as 0, so the sum is 1 and not -2.
  EXPECT_EQ(store.evaluateString("debt + 1"), 1);
  EXPECT_EQ(store.evaluateString("missing + words + 2"), 2);
  EXPECT_EQ(store.evaluateString("LIVES >= 4 & lives < 10"), 1);
  // An operator without its right operand makes the whole expression 0.
  EXPECT_EQ(store.evaluateString("lives +"), 0);
}

}  // namespace
}  // namespace carom
