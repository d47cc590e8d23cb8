/*
 * Runs the coroutines that components host: start performs the first step at once, and resume
 * later steps those whose wait is over. Every ending, whether by return, exception, stop or clear,
 * goes through finish, which marks the shared state and the entry but leaves the entry in the
 * list. Removal is put off while passDepth_ is above zero, because routine code can start or stop
 * routines in the middle of a step and the loops index into entries_.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <tuple>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

// Float sums of frame steps land a hair short of the planned time.
constexpr double kTimeSlack = 1e-9;
// Bounds how far one pass follows a chain of waits. If each routine waits on the one started after
// it, a pass ends at most eight of them, last first.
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
  entry->sequence = ++started_;
  RoutineHandle handle(entry->state);
  Entry& added = *entry;
  byHost_.emplace(&host, &added);
  entries_.push_back(std::move(entry));
  ++host.routineCount_;
  // Keeps the entry in the list while it steps, even if it finishes or its own code triggers a
  // sweep.
  ++passDepth_;
  step(added);
  --passDepth_;
  removeFinishedWhenMostAre();
  return handle;
}

void RoutineScheduler::stop(Component& host, const RoutineHandle& handle) {
  if (!handle) return;
  // A handle to a routine on another host finds nothing in this range and is ignored.
  const auto [first, last] = byHost_.equal_range(&host);
  const auto found = std::find_if(first, last, [&](const auto& held) { return held.second->state == handle.state_; });
  if (found != last) finish(*found->second);
  removeFinishedWhenMostAre();
}

void RoutineScheduler::stopAll(Component& host) {
  if (host.routineCount_ == 0) return;
  // A routine's teardown may stop or start others; the list is swept only after.
  ++passDepth_;
  // The host's routines stop in the order they started.
  for (auto [first, last] = byHost_.equal_range(&host); first != last;
       std::tie(first, last) = byHost_.equal_range(&host)) {
    // The range is looked up afresh before each search, as finishing a routine erases its entry
    // and its teardown may add others.
    const auto earliest = std::min_element(
        first, last, [](const auto& a, const auto& b) { return a.second->sequence < b.second->sequence; });
    finish(*earliest->second);
  }
  --passDepth_;
  removeFinishedWhenMostAre();
}

bool RoutineScheduler::ready(const Entry& entry, Phase phase) {
  const RoutineWait& wait = entry.coroutine.promise().wait;
  if (wait.kind == RoutineWait::Kind::EndOfFrame) return phase == Phase::EndOfFrame;
  // Without this, a timed wait could step a routine a second time in the frame, at its end.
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
  // Routines started during the pass are appended past this count and have already had their first
  // step.
  const std::size_t count = entries_.size();
  // A routine that ends lets routines waiting on it go on in the same frame, so waits on other
  // routines are checked again (each routine still steps at most once per pass).
  for (int round = 0; round < kMaxRounds; ++round) {
    finishedInPass_ = false;
    for (std::size_t i = 0; i < count; ++i) {
      // The reference stays valid if entries_ grows, since the vector holds pointers.
      Entry& entry = *entries_[i];
      if (entry.finished || entry.lastPass == pass_ || entry.host->isDestroying()) continue;
      // Later rounds exist only for conditions that another routine's end may have made true.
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
  // Set before the coroutine is destroyed, so a stop or finish reached from its teardown does not
  // end it twice.
  entry.finished = true;
  ++finished_;
  const auto [first, last] = byHost_.equal_range(entry.host);
  const auto held = std::find_if(first, last, [&entry](const auto& h) { return h.second == &entry; });
  if (held != last) byHost_.erase(held);
  entry.state->done = true;
  finishedInPass_ = true;
  // The host may already be freed, so its counter is touched only while its id still resolves.
  if (Object::lookup(entry.hostId)) --entry.host->routineCount_;
  // A coroutine cannot be destroyed while it is executing; for a running one, step does it after
  // resume returns.
  if (!entry.running) {
    entry.coroutine.destroy();
    entry.coroutine = {};
  }
}

void RoutineScheduler::removeFinished() {
  if (passDepth_ > 0 || finished_ == 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished && !e->running; });
  finished_ = static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) { return e->finished; }));
}

void RoutineScheduler::removeFinishedWhenMostAre() {
  // With 5 entries, 3 finished ones trigger a sweep and 2 do not, so single stops do not each pay
  // for a full scan.
  if (2 * finished_ > entries_.size()) removeFinished();
}

void RoutineScheduler::clear() {
  // A routine's teardown may start another routine, whose first step may try to sweep the list;
  // hold the sweep until every entry, new ones included, is finished.
  ++passDepth_;
  // The size is read again on every turn, so entries appended by a teardown are finished too.
  for (std::size_t i = 0; i < entries_.size(); ++i) finish(*entries_[i]);
  --passDepth_;
  removeFinished();
}

std::size_t RoutineScheduler::count() const { return entries_.size() - finished_; }

}  // namespace carom
