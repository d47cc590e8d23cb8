#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace carom {

// A list of handlers called in the order they connected. Connecting or disconnecting inside an
// emit is allowed: the emit walks a snapshot and skips handlers disconnected meanwhile. A handler
// that throws is logged and the others still run.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;
  using Connection = std::uint64_t;

  Connection connect(Handler handler) {
    const Connection id = ++lastId_;
    handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return id;
  }
  void disconnect(Connection id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  void clear() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }

  void emit(Args... args) const {
    const std::vector<Entry> snapshot = handlers_;
    for (const Entry& entry : snapshot) {
      if (!connected(entry.id)) continue;
      try {
        (*entry.handler)(args...);
      } catch (const std::exception& e) {
        Log::error(std::string("[Signal] handler failed: ") + e.what());
      } catch (...) {
        Log::error("[Signal] handler failed");
      }
    }
  }

 private:
  struct Entry {
    Connection id;
    std::shared_ptr<Handler> handler;
  };
  bool connected(Connection id) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
  }
  std::vector<Entry> handlers_;
  Connection lastId_ = 0;
};

}  // namespace carom
