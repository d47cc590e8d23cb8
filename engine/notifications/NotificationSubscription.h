#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace carom {

class NotificationServer;

// One registration on the bus, removed when the handle goes away. Move-only; an empty handle (a
// refused registration, or one moved from) removes nothing.
class NotificationSubscription {
 public:
  NotificationSubscription() = default;
  NotificationSubscription(NotificationServer& server, std::string_view name, std::uint64_t serial);
  ~NotificationSubscription();

  NotificationSubscription(NotificationSubscription&& other) noexcept;
  NotificationSubscription& operator=(NotificationSubscription&& other) noexcept;
  NotificationSubscription(const NotificationSubscription&) = delete;
  NotificationSubscription& operator=(const NotificationSubscription&) = delete;

  bool active() const { return server_ != nullptr; }
  // Removes the registration now; the handle is empty afterwards.
  void reset();

 private:
  NotificationServer* server_ = nullptr;
  std::string name_;
  std::uint64_t serial_ = 0;
};

}  // namespace carom
