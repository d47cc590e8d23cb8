#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/logging/KDebug.h"

namespace carom {

// Proof of one installation in a service slot. Dropping it (or `reset`) empties the slot, unless
// another installation has taken the slot since (even of the same service). Move-only; main
// thread only.
class SlotHandle {
 public:
  SlotHandle() = default;
  SlotHandle(SlotHandle&& other) noexcept
      : release_(std::exchange(other.release_, nullptr)), installation_(std::exchange(other.installation_, 0)) {}
  SlotHandle& operator=(SlotHandle&& other) noexcept {
    if (this != &other) {
      reset();
      release_ = std::exchange(other.release_, nullptr);
      installation_ = std::exchange(other.installation_, 0);
    }
    return *this;
  }
  SlotHandle(const SlotHandle&) = delete;
  SlotHandle& operator=(const SlotHandle&) = delete;
  ~SlotHandle() { reset(); }

  void reset() {
    if (release_ != nullptr) std::exchange(release_, nullptr)(std::exchange(installation_, 0));
  }
  // Whether this handle still stands for an installation (a later one may have replaced it).
  explicit operator bool() const { return release_ != nullptr; }

 private:
  template <class Service>
  friend class ServiceSlot;
  using Release = void (*)(std::uint64_t installation);
  SlotHandle(Release release, std::uint64_t installation) : release_(release), installation_(installation) {}

  Release release_ = nullptr;
  std::uint64_t installation_ = 0;
};

// The one installed implementation of a service a lower layer asks of a higher one, or the neutral
// one. The neutral one is a default-built `Service`, or `Service::fallback()` where the service
// declares one; it says once that it stands in (`standingIn`), so a missing subsystem shows in the
// log without flooding it. The installer keeps its implementation alive while it holds the handle.
// Main thread only.
template <class Service>
class ServiceSlot {
 public:
  static Service& current() {
    Service* service = slot().service;
    return service != nullptr ? *service : neutral();
  }
  // The installed implementation, or null where the absence means "nothing to do".
  static Service* ifInstalled() { return slot().service; }
  // Replaces any earlier installation; the slot empties again when the handle goes.
  [[nodiscard]] static SlotHandle install(Service& service) {
    Slot& state = slot();
    state.service = &service;
    return SlotHandle(&release, ++state.installations);
  }

  // Logs the stand-in line the first time a neutral operation runs.
  static void standingIn(const char* serviceName) {
    static bool said = false;
    if (said) return;
    said = true;
    KDebug::LogWarning(std::string("[") + serviceName + "] Not installed; the game goes on without it");
  }

 private:
  struct Slot {
    Service* service = nullptr;
    std::uint64_t installations = 0;
  };
  static Slot& slot() {
    static Slot state;
    return state;
  }
  static Service& neutral() {
    if constexpr (requires { Service::fallback(); }) {
      return Service::fallback();
    } else {
      static Service service;
      return service;
    }
  }
  static void release(std::uint64_t installation) {
    Slot& state = slot();
    if (state.installations == installation) state.service = nullptr;
  }
};

}  // namespace carom
