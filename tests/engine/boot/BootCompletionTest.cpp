/*
 * Checks the wrapper around a boot step's completion callback. The first call runs the callback,
 * later calls are logged and ignored, and a wrapper that goes away uncalled logs its step's name
 * without running anything. The cases follow that duty through moves, assignment and shared
 * copies, reading the outcome from a counter and the captured log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/boot/BootCompletion.h"
#include "engine/logging/KDebug.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

class BootCompletionTest : public ::testing::Test {
 protected:
  void SetUp() override { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  void TearDown() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }
  Log::Capture log;
};

TEST_F(BootCompletionTest, RunsOnceAndIgnoresASecondCall) {
  int completed = 0;
  BootCompletion completion("LevelControllerBooter", [&] { ++completed; });
  EXPECT_TRUE(completion.pending());
  completion();
  completion();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(completion.pending());
  EXPECT_TRUE(log.contains("[BootableComponent] LevelControllerBooter called its completion twice; ignored"));
}

TEST_F(BootCompletionTest, DroppingItUncalledNamesTheStep) {
  int completed = 0;
  {
    BootCompletion completion("SoundBooter", [&] { ++completed; });
    BootCompletion moved = std::move(completion);
    BootCompletion replaced("Other", [&] { ++completed; });
    // Assigning over a pending completion drops the one it held, so Other is reported here.
    // SoundBooter lives on in replaced until the block ends, and the moved-from objects stay
    // silent.
    replaced = std::move(moved);
    EXPECT_EQ(log.count("dropped its completion"), 1u);
    EXPECT_TRUE(log.contains("[BootableComponent] Other dropped its completion without calling it"));
  }
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(log.count("[BootableComponent] SoundBooter dropped its completion without calling it"), 1u);
}

TEST_F(BootCompletionTest, SharedCopiesReportOnlyWhenTheLastGoesUncalled) {
  int completed = 0;
  std::function<void()> first = BootCompletion("EconomyBooter", [&] { ++completed; }).share();
  { std::function<void()> second = first; }
  // One copy is already gone, but first still holds the completion.
  EXPECT_FALSE(log.contains("dropped"));
  first();
  first = nullptr;
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(log.contains("dropped"));

  {
    auto dropped = BootCompletion("StateBooter", [] {}).share();
  }
  EXPECT_TRUE(log.contains("[BootableComponent] StateBooter dropped its completion"));
}

}  // namespace
}  // namespace carom
