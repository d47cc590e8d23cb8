/*
 * Checks a signal whose handlers connect, disconnect or throw during an emit, with the calls
 * recorded in one vector.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/Signal.h"

namespace carom {
namespace {

TEST(Signal, HandlersChangedDuringAnEmitAndHandlersThatThrow) {
  Log::Capture log;
  Signal<int> signal;
  std::vector<int> heard;
  Signal<int>::Connection second = 0;
  signal.connect([&](int v) {
    heard.push_back(v);
    signal.disconnect(second);
    signal.connect([&](int w) { heard.push_back(w * 100); });
  });
  second = signal.connect([&](int v) { heard.push_back(v * 10); });
  signal.connect([](int) { throw std::runtime_error("listener broke"); });

  signal.emit(1);
  EXPECT_EQ(heard, std::vector<int>{1}) << "a handler removed meanwhile is skipped, one added waits";
  EXPECT_TRUE(log.contains("listener broke"));
  // The first handler adds 2, the one connected during emit(1) adds 2 * 100, and the one connected
  // just now waits again.
  signal.emit(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 200}));
}

}  // namespace
}  // namespace carom
