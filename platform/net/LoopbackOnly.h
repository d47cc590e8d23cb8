#pragma once

#include <string_view>

namespace carom {

// Keeps a process on this machine's loopback peers when its environment sets CAROM_LOOPBACK_ONLY
// (to anything but "" or "0"). The test harness sets it, so neither the tests nor the game
// processes they start can reach the shipped time servers or any other real host.
class LoopbackOnly {
 public:
  static constexpr const char* kVariable = "CAROM_LOOPBACK_ONLY";
  static constexpr const char* kRefusal = "only loopback peers are allowed in this process";

  static bool active();
  // 127.0.0.0/8, ::1 or "localhost", as a name or a literal address; no lookup is made.
  static bool isLoopbackHost(std::string_view host);
  // An address fit for what must not leave the machine in the clear: https, or http to a loopback
  // host.
  static bool isHttpsOrLoopbackHttp(std::string_view url);
};

}  // namespace carom
