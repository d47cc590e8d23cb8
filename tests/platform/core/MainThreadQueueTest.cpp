/*
 * Posts work to MainThreadQueue, from other threads and from inside queued work, and checks which
 * frame runs it. The second test has a worker deliver to an object that dies before the queue is
 * drained.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Objects.h"
#include "platform/core/Ref.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

TEST(MainThreadQueue, WorkFromOtherThreadsRunsOnTheNextFrameInOrder) {
  std::vector<int> ran;
  TestGame test;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([t] {
      for (int i = 0; i < 100; ++i) MainThreadQueue::post([] {});
      (void)t;
    });
  }
  // Joining first puts the posts below behind all the workers' posts.
  for (auto& worker : workers) worker.join();
  MainThreadQueue::post([&] { ran.push_back(1); });
  MainThreadQueue::post([&] {
    ran.push_back(2);
    MainThreadQueue::post([&] { ran.push_back(3); });
  });
  // Four threads with 100 posts each plus the two above. The nested post is not counted, since it
  // is made only when its parent runs.
  EXPECT_EQ(MainThreadQueue::pending(), 402u);
  test.step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "work posted while draining waits a frame";
  test.step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, ResultsForADestroyedRequesterAreDropped) {
  TestGame test;
  GameObject* requester = GameObject::create("requester");
  const Ref<GameObject> ref(requester);
  int delivered = 0;
  std::thread([ref, &delivered] {
    MainThreadQueue::post([ref, &delivered] {
      // The handle is tested when the work runs, not when it is posted, by which time the
      // requester is gone.
      if (ref) ++delivered;
    });
  }).join();
  destroyImmediate(requester);
  test.step();
  EXPECT_EQ(delivered, 0);
}

}  // namespace
}  // namespace carom
