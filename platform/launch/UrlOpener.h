#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

// Opens a web address in the desktop's own handler, for links the player presses (store pages,
// social pages, the issue report). Only addresses of our own scheme list open, whatever
// configuration says: an address is refused when its scheme is not listed, it has no host, or it
// holds spaces or control characters. On Linux the handler is `xdg-open`, started with an argument
// vector (fork and exec, never a shell) and left to run on its own. A process kept to loopback
// peers (LoopbackOnly) opens nothing but addresses of loopback hosts. Main thread only.
class UrlOpener {
 public:
  // Starts a program with the given argument vector (argv[0] is the program); true when it started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  static constexpr const char* kOpenerProgram = "xdg-open";

  // The schemes that open, in lower case.
  static const std::vector<std::string>& allowedSchemes();
  // Whether the address would open (its scheme listed, a host, no space or control character).
  static bool isAllowed(std::string_view address);
  // Hands an allowed address to the handler; false, with a log line, when refused or the handler
  // could not start.
  static bool open(std::string_view address);

  // Tests put a recorder in place of the real launch; an empty launcher restores it.
  static void setLauncher(Launcher launcher);
};

}  // namespace carom
