#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace carom {

// The channel the game's notifications go to, registered once per process before the first one.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

// One local notification as the device's notification service takes it.
struct LocalNotification {
  std::chrono::system_clock::time_point fireTime;
  std::string channelID;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  // 8-bit RGBA accent colour.
  std::uint32_t colour = 0;
};

// The stand-in for the device's local notification service: it keeps the channel and the schedule,
// and writes the schedule as JSON to "notifications.json" in the data folder on every change, so a
// person can read what the game would show and when. Nothing is shown on this desktop. Main thread
// only.
class LocalNotificationService {
 public:
  static constexpr const char* kScheduleFile = "notifications.json";

  static LocalNotificationService& shared();

  void registerChannel(NotificationChannel channel);
  bool hasChannel() const { return !channel_.id.empty(); }
  // Removes every scheduled and shown notification of the game.
  void cancelAll();
  void schedule(LocalNotification notification);
  const std::vector<LocalNotification>& scheduled() const { return scheduled_; }
  // Forgets the channel and the schedule (tests).
  void reset();

 private:
  void write() const;

  NotificationChannel channel_;
  std::vector<LocalNotification> scheduled_;
};

}  // namespace carom
