#pragma once

#include <memory>
#include <string>

struct _GDBusConnection;

namespace carom {

// Shows a notification through the desktop's notification service on the session bus. Sends
// without waiting for an answer, so a slow or missing service never holds up a frame.
class DesktopNotifier {
 public:
  // None without a session bus (headless machines, CI) or when it cannot be reached.
  static std::unique_ptr<DesktopNotifier> connect(std::string appName);
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  void show(const std::string& title, const std::string& text);

 private:
  DesktopNotifier(_GDBusConnection* connection, std::string appName);

  _GDBusConnection* connection_;
  std::string appName_;
};

}  // namespace carom
