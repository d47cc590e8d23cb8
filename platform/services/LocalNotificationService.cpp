/*
 * Keeps pending notifications in memory and mirrors the whole list to a JSON file after each
 * change. schedule(), cancelAll() and deliverDue() edit scheduled_ and then call write(), so the
 * file follows the list.
 */
#include "platform/services/LocalNotificationService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/app/Game.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {

LocalNotificationService& LocalNotificationService::shared() {
  static LocalNotificationService service;
  return service;
}

void LocalNotificationService::registerChannel(NotificationChannel channel) { channel_ = std::move(channel); }

void LocalNotificationService::cancelAll() {
  scheduled_.clear();
  write();
}

void LocalNotificationService::schedule(LocalNotification notification) {
  scheduled_.push_back(std::move(notification));
  write();
}

void LocalNotificationService::deliverDue(std::chrono::system_clock::time_point now,
                                          const std::function<void(const LocalNotification&)>& show) {
  // A fire time equal to `now` counts as due. `now` is captured once, so the loop and the erase
  // below pick the same entries.
  const auto due = [now](const LocalNotification& n) { return n.fireTime <= now; };
  // Without this return every call would rewrite the file, even with nothing due.
  if (std::none_of(scheduled_.begin(), scheduled_.end(), due)) return;
  for (const LocalNotification& n : scheduled_) {
    if (due(n)) show(n);
  }
  std::erase_if(scheduled_, due);
  write();
}

// Does not call write(), so the file keeps its last content.
void LocalNotificationService::reset() {
  channel_ = {};
  scheduled_.clear();
}

void LocalNotificationService::write() const {
  const Game* game = Game::current();
  // Without a current game there is no folder to write to; the list stays in memory and goes out
  // with the next write.
  if (game == nullptr) return;
  nlohmann::json list = nlohmann::json::array();
  for (const LocalNotification& n : scheduled_) {
    list.push_back({{"fireTimeUnix", std::chrono::duration_cast<std::chrono::seconds>(n.fireTime.time_since_epoch()).count()},
                    {"channel", n.channelID},
                    {"title", n.title},
                    {"text", n.text},
                    {"smallIcon", n.smallIcon},
                    {"largeIcon", n.largeIcon},
                    {"colour", n.colour}});
  }
  if (!Files::writeText(game->dataFolder() / kScheduleFile, list.dump(2)))
    Log::warning("[LocalNotificationService] Could not write the schedule");
}

}  // namespace carom
