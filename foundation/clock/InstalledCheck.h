#pragma once

#include <functional>
#include <utility>

namespace carom {

// A yes-or-no answer that another part of the game installs once it exists; no until then.
class InstalledCheck {
 public:
  bool operator()() const { return check_ && check_(); }
  // An empty check answers no again.
  void set(std::function<bool()> check) { check_ = std::move(check); }

 private:
  std::function<bool()> check_;
};

}  // namespace carom
