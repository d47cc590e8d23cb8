#pragma once

#include <string>

#include "engine/logging/KDebug.h"

namespace carom {

// The installed implementation of one neighbouring service, or the neutral one the service class
// itself provides. The neutral one says once that it stands in, so a missing subsystem shows in the
// log without flooding it. The installer keeps its implementation alive while installed.
template <class Service>
class ServiceSlot {
 public:
  static Service& current() {
    static Service neutral;
    return installed() ? *installed() : neutral;
  }
  static void install(Service* service) { installed() = service; }

  // Logs the stand-in line the first time a neutral operation runs.
  static void standingIn(const char* serviceName) {
    static bool said = false;
    if (said) return;
    said = true;
    KDebug::LogWarning(std::string("[") + serviceName + "] Not installed; the game goes on without it");
  }

 private:
  static Service*& installed() {
    static Service* service = nullptr;
    return service;
  }
};

}  // namespace carom
