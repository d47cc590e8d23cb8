#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"

namespace carom {

// An event whose handlers come from scene data (set by the scene recipe, each bound to a target
// component) plus listeners added at run time. Invoking calls the scene-data handlers in order,
// skipping targets destroyed since, then the run-time listeners. A handler that throws is logged
// and the rest still run. Handlers may add or remove listeners while it is invoked.
template <class... Args>
class SceneEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  // Scene data: `method` on `target`, for as long as the target lives.
  template <class C>
  void addPersistentHandler(C* target, void (C::*method)(Args...)) {
    persistent_.push_back({Ref<Component>(target), [target, method](Args... args) { (target->*method)(args...); }});
  }
  // Scene data: a call bound to `target`'s lifetime.
  void addPersistentHandler(Component* target, Listener call) {
    persistent_.push_back({Ref<Component>(target), std::move(call)});
  }
  std::size_t persistentHandlerCount() const { return persistent_.size(); }

  ListenerId addListener(Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  // Removes the run-time listeners only; scene data stays.
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void invoke(Args... args) const {
    const auto persistent = persistent_;
    for (const Persistent& handler : persistent) {
      if (handler.target) call(handler.call, args...);
    }
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
      if (listening(id)) call(listener, args...);
    }
  }

 private:
  struct Persistent {
    Ref<Component> target;
    Listener call;
  };
  bool listening(ListenerId id) const {
    for (const auto& entry : listeners_) {
      if (entry.first == id) return true;
    }
    return false;
  }
  static void call(const Listener& listener, Args... args) {
    try {
      listener(args...);
    } catch (const std::exception& e) {
      Log::error(std::string("[SceneEvent] handler failed: ") + e.what());
    } catch (...) {
      Log::error("[SceneEvent] handler failed");
    }
  }

  std::vector<Persistent> persistent_;
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace carom
