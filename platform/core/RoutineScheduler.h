#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace carom {

class Component;

// Runs the routines of every host: first step at start, later steps when their wait is over.
// A routine stopped while it runs is freed as soon as its current step returns.
class RoutineScheduler {
 public:
  enum class Phase { Update, EndOfFrame };

  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle start(Component& host, Routine routine);
  void stop(Component& host, const RoutineHandle& handle);
  void stopAll(Component& host);
  // Steps every routine whose wait is over for this phase.
  void resume(Phase phase);
  void clear();
  std::size_t count() const;

 private:
  struct Entry {
    Component* host = nullptr;
    ObjectId hostId;
    Routine::Handle coroutine;
    std::shared_ptr<RoutineState> state;
    long lastPass = 0;
    bool running = false;
    bool finished = false;
  };
  bool ready(const Entry& entry, Phase phase);
  void step(Entry& entry);
  void finish(Entry& entry);
  void removeFinished();

  std::vector<std::unique_ptr<Entry>> entries_;
  int passDepth_ = 0;
  long pass_ = 0;
  bool finishedInPass_ = false;
};

}  // namespace carom
