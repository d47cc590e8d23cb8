#pragma once

#include <memory>
#include <unordered_map>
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
    long sequence = 0;  // start order, in which a host's routines stop
    bool running = false;
    bool finished = false;
  };
  bool ready(const Entry& entry, Phase phase);
  void step(Entry& entry);
  void finish(Entry& entry);
  void removeFinished();
  // Sweeps only once most entries are finished, so starting and stopping stay cheap.
  void removeFinishedWhenMostAre();

  std::vector<std::unique_ptr<Entry>> entries_;
  // The unfinished entries by host, so stopping a host's routines does not scan them all.
  std::unordered_multimap<const Component*, Entry*> byHost_;
  std::size_t finished_ = 0;  // finished entries still in entries_
  long started_ = 0;
  int passDepth_ = 0;
  long pass_ = 0;
  bool finishedInPass_ = false;
};

}  // namespace carom
