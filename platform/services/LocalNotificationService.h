#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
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
// person can read what the game would show and when. While the game runs in a window on a desktop
// with a notification service, due ones are shown there (DueNotificationSystem). Main thread only.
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
  // Hands each notification whose time has come to `show`, in schedule order, and drops it from the
  // schedule as the device does once it has shown one.
  void deliverDue(std::chrono::system_clock::time_point now, const std::function<void(const LocalNotification&)>& show);
  // Forgets the channel and the schedule (tests).
  void reset();

 private:
  void write() const;

  NotificationChannel channel_;
  std::vector<LocalNotification> scheduled_;
};

}  // namespace carom
