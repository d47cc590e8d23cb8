#include "platform/core/RoutineScheduler.h"

#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

// Float sums of frame steps land a hair short of the planned time.
constexpr double kTimeSlack = 1e-9;
constexpr int kMaxRounds = 8;

std::string describe(const Component& host) {
  return "'" + (host.gameObject() ? host.gameObject()->name() : std::string("?")) + "' (" + host.typeName() + ")";
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { clear(); }

RoutineHandle RoutineScheduler::start(Component& host, Routine routine) {
  Routine::Handle coroutine = routine.release();
  if (!coroutine) return {};
  const GameObject* object = host.gameObject();
  if (!object || !object->activeInHierarchy() || host.isDestroying()) {
    Log::warning("[Routine] cannot start on " + describe(host) + ": the object is inactive", object);
    coroutine.destroy();
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->host = &host;
  entry->hostId = host.objectId();
  entry->coroutine = coroutine;
  entry->state = std::make_shared<RoutineState>();
  RoutineHandle handle(entry->state);
  Entry& added = *entry;
  entries_.push_back(std::move(entry));
  ++host.routineCount_;
  ++passDepth_;
  step(added);
  --passDepth_;
  removeFinished();
  return handle;
}

void RoutineScheduler::stop(Component& host, const RoutineHandle& handle) {
  if (!handle) return;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (!entry.finished && entry.state == handle.state_ && entry.host == &host) finish(entry);
  }
  removeFinished();
}

void RoutineScheduler::stopAll(Component& host) {
  if (host.routineCount_ == 0) return;
  // The count says how many of the host's routines are still to be found.
  for (std::size_t i = 0; i < entries_.size() && host.routineCount_ > 0; ++i) {
    Entry& entry = *entries_[i];
    if (!entry.finished && entry.host == &host) finish(entry);
  }
  removeFinished();
}

bool RoutineScheduler::ready(const Entry& entry, Phase phase) {
  const RoutineWait& wait = entry.coroutine.promise().wait;
  if (wait.kind == RoutineWait::Kind::EndOfFrame) return phase == Phase::EndOfFrame;
  if (phase != Phase::Update) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::Frames:
      return Time::frameCount() >= wait.frame;
    case RoutineWait::Kind::ScaledSeconds:
      return Time::time() + kTimeSlack >= wait.until;
    case RoutineWait::Kind::RealtimeSeconds:
      return Time::realtimeSinceStartup() + kTimeSlack >= wait.until;
    case RoutineWait::Kind::Condition:
      return wait.ready();
    case RoutineWait::Kind::EndOfFrame:
      break;
  }
  return false;
}

void RoutineScheduler::resume(Phase phase) {
  ++passDepth_;
  ++pass_;
  const std::size_t count = entries_.size();
  // A routine that ends lets routines waiting on it go on in the same frame, so waits on other
  // routines are checked again (each routine still steps at most once per pass).
  for (int round = 0; round < kMaxRounds; ++round) {
    finishedInPass_ = false;
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = *entries_[i];
      if (entry.finished || entry.lastPass == pass_ || entry.host->isDestroying()) continue;
      if (round > 0 && entry.coroutine.promise().wait.kind != RoutineWait::Kind::Condition) continue;
      bool due = false;
      try {
        due = ready(entry, phase);
      } catch (const std::exception& e) {
        Log::error("[Routine] wait condition failed on " + describe(*entry.host) + ": " + e.what());
        finish(entry);
        continue;
      }
      if (due) step(entry);
    }
    if (!finishedInPass_) break;
  }
  --passDepth_;
  removeFinished();
}

void RoutineScheduler::step(Entry& entry) {
  entry.lastPass = pass_;
  entry.running = true;
  entry.coroutine.resume();
  entry.running = false;
  if (entry.finished) {
    // Stopped from inside its own step.
    entry.coroutine.destroy();
    entry.coroutine = {};
    return;
  }
  if (std::exception_ptr error = entry.coroutine.promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Log::error("[Routine] exception in routine on " + describe(*entry.host) + ": " + e.what());
    } catch (...) {
      Log::error("[Routine] exception in routine on " + describe(*entry.host));
    }
    finish(entry);
  } else if (entry.coroutine.done()) {
    finish(entry);
  }
}

void RoutineScheduler::finish(Entry& entry) {
  if (entry.finished) return;
  entry.finished = true;
  entry.state->done = true;
  finishedInPass_ = true;
  if (Object::lookup(entry.hostId)) --entry.host->routineCount_;
  if (!entry.running) {
    entry.coroutine.destroy();
    entry.coroutine = {};
  }
}

void RoutineScheduler::removeFinished() {
  if (passDepth_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished && !e->running; });
}

void RoutineScheduler::clear() {
  // A routine's teardown may start another routine, whose first step may try to sweep the list;
  // hold the sweep until every entry, new ones included, is finished.
  ++passDepth_;
  for (std::size_t i = 0; i < entries_.size(); ++i) finish(*entries_[i]);
  --passDepth_;
  removeFinished();
}

std::size_t RoutineScheduler::count() const {
  std::size_t live = 0;
  for (const auto& entry : entries_) live += entry->finished ? 0 : 1;
  return live;
}

}  // namespace carom
