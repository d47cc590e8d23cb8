/*
 * Subscribes once at start and rewrites the label from each notification's payload, passing 1 as
 * the fallback count. It keeps no count itself, and a missing label is simply skipped.
 */
#include "screens/hud/RowCountDisplay.h"

#include <string>

#include "engine/notifications/NotificationServer.h"
#include "platform/canvas/Text.h"
#include "screens/hud/CounterPayload.h"

namespace carom {

void RowCountDisplay::start() {
  rowCountChanged_ = NotificationServer::instance().subscribe(
      gameObject(), "RowCountDidChange",
      NotificationServer::Action([this](const std::any& payload) { updateCount(payload); }));
}

void RowCountDisplay::updateCount(const std::any& payload) {
  if (Text* text = label.get()) text->text = std::to_string(CounterPayload::intOr(payload, 1, "RowCountDisplay"));
}

}  // namespace carom
