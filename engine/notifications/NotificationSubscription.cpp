/*
 * Ties a bus registration to the lifetime of a handle: destruction, reassignment and reset all end
 * in one removal by name and serial, and a null server pointer marks the handle as empty.
 */
#include "engine/notifications/NotificationSubscription.h"

#include <utility>

#include "engine/notifications/NotificationServer.h"

namespace carom {

NotificationSubscription::NotificationSubscription(NotificationServer& server, std::string_view name,
                                                   std::uint64_t serial)
    : server_(&server), name_(name), serial_(serial) {}

NotificationSubscription::~NotificationSubscription() { reset(); }

NotificationSubscription::NotificationSubscription(NotificationSubscription&& other) noexcept
    : server_(std::exchange(other.server_, nullptr)), name_(std::move(other.name_)), serial_(other.serial_) {}

NotificationSubscription& NotificationSubscription::operator=(NotificationSubscription&& other) noexcept {
  if (this != &other) {
    // The registration held so far is removed before the other one is taken over; otherwise its
    // record would stay on the bus without a handle.
    reset();
    server_ = std::exchange(other.server_, nullptr);
    name_ = std::move(other.name_);
    serial_ = other.serial_;
  }
  return *this;
}

void NotificationSubscription::reset() {
  // The pointer is cleared before the call, so a repeated reset does nothing.
  if (NotificationServer* server = std::exchange(server_, nullptr)) server->removeSubscription(name_, serial_);
}

}  // namespace carom
