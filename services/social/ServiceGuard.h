#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/logging/KDebug.h"

namespace carom {

// The two promises the game keeps around every call into an outside service: a call that throws is
// logged with its name and the exception's text and answers neutrally, and a callback runs exactly
// once, with the neutral answer when the service has not answered within kAnswerSeconds of unscaled
// time (a late answer is then dropped). Main thread only.
class ServiceGuard {
 public:
  static constexpr double kAnswerSeconds = 30.0;

  // The result of `call`, or `neutral` when it throws; `tag` is the log line's "[Class] ".
  template <class R, class F>
  static R guarded(const std::string& tag, const char* callName, R neutral, F&& call) {
    try {
      return std::forward<F>(call)();
    } catch (const std::exception& error) {
      logFailure(tag, callName, error.what());
    } catch (...) {
      logFailure(tag, callName, "unknown exception");
    }
    return neutral;
  }

  // Runs `call`; false when it threw (logged).
  template <class F>
  static bool attempt(const std::string& tag, const char* callName, F&& call, std::string* failure = nullptr) {
    try {
      std::forward<F>(call)();
      return true;
    } catch (const std::exception& error) {
      if (failure != nullptr) *failure = failureText(callName, error.what());
      logFailure(tag, callName, error.what());
    } catch (...) {
      if (failure != nullptr) *failure = failureText(callName, "unknown exception");
      logFailure(tag, callName, "unknown exception");
    }
    return false;
  }

  // `callback` made to run once: with the service's answer, or with `neutral` when the deadline
  // passes first or when the returned answer is given up (`giveUp`).
  template <class... Args>
  struct Once {
    std::function<void(Args...)> answer;
    std::function<void()> giveUp;
  };

  template <class... Args>
  static Once<Args...> once(const std::string& tag, const char* callName,
                            std::type_identity_t<std::function<void(Args...)>> callback,
                            std::type_identity_t<std::decay_t<Args>>... neutral) {
    auto state = std::make_shared<std::pair<bool, std::function<void(Args...)>>>(false, std::move(callback));
    auto fallback = [state, values = std::make_tuple(std::move(neutral)...)] {
      if (std::exchange(state->first, true)) return;
      const auto callback = std::move(state->second);
      if (callback) std::apply(callback, values);
    };
    const std::string what = tag + callName;
    startDeadline(
        kAnswerSeconds, [state] { return state->first; },
        [fallback, what] {
          KDebug::LogError(what + " got no answer within " + std::to_string(static_cast<int>(kAnswerSeconds)) + " s");
          fallback();
        });
    auto answer = [state](Args... args) {
      if (std::exchange(state->first, true)) return;
      const auto callback = std::move(state->second);
      if (callback) callback(std::forward<Args>(args)...);
    };
    return {std::move(answer), std::move(fallback)};
  }

  static std::string failureText(const char* callName, const std::string& what) {
    return std::string(callName) + " failed: " + what;
  }

 private:
  static void logFailure(const std::string& tag, const char* callName, const std::string& what) {
    KDebug::LogError(tag + failureText(callName, what));
  }
  // Runs `expire` once `seconds` of unscaled time have passed, checked once a frame, unless
  // `settled` answers true first.
  static void startDeadline(double seconds, std::function<bool()> settled, std::function<void()> expire);
};

}  // namespace carom
