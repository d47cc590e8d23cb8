/*
 * Reads an int out of a notification, returning early on an empty payload so that only filled ones
 * reach the typed read.
 */
#include "screens/hud/CounterPayload.h"

#include "engine/notifications/NotificationServer.h"

namespace carom {

int CounterPayload::intOr(const std::any& payload, int fallback, std::string_view reader) {
  if (!payload.has_value()) return fallback;
  const int* value = NotificationServer::payloadAs<int>(payload, reader);
  return value ? *value : fallback;
}

}  // namespace carom
