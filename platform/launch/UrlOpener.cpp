/*
 * Checks a web address and hands it to the desktop's opener as a separate process. open first
 * applies the scheme, host and character rules, then the loopback limit, and only then calls the
 * replacement launcher or, when none is set, spawnDetached. Each refusal or failed start is logged
 * and returns false.
 */
#include "platform/launch/UrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/log/Log.h"
#include "platform/net/LoopbackOnly.h"

namespace carom {
namespace {

// Built on first use; an empty function here means the real launch.
UrlOpener::Launcher& launcher() {
  static UrlOpener::Launcher current;
  return current;
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The host part of "scheme://host[:port][/...]", without user information or port.
std::string_view hostOf(std::string_view address) {
  const std::size_t start = address.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = address.substr(start + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  // An IPv6 host holds colons itself, so its brackets mark the end: "[::1]:80" gives "::1".
  if (!rest.empty() && rest.front() == '[') return rest.substr(1, rest.find(']') - 1);
  return rest.substr(0, rest.find(':'));
}

// Two forks, so the handler belongs to init once the middle child ends and never lingers as a
// zombie of the game. Everything the children touch is made before the first fork.
bool spawnDetached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow argv's strings, which must stay alive until the forks are done; execvp
  // needs the closing null.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t middle = fork();
  if (middle < 0) return false;
  if (middle == 0) {
    const pid_t handler = fork();
    if (handler == 0) {
      execvp(args[0], args.data());
      // Reached only when execvp fails. _exit skips the exit handlers and buffered output copied
      // from the game, which would otherwise run or be written twice.
      _exit(127);
    }
    _exit(handler < 0 ? 1 : 0);
  }
  int status = 0;
  // A signal can interrupt the wait, so it is tried again. The wait is short, as the middle child
  // ends right after its own fork, and its status carries that fork's result.
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

const std::vector<std::string>& UrlOpener::allowedSchemes() {
  static const std::vector<std::string> schemes{"https"};
  return schemes;
}

bool UrlOpener::isAllowed(std::string_view address) {
  const std::size_t colon = address.find("://");
  if (colon == std::string_view::npos || colon == 0) return false;
  // Lowered before the lookup because the list is in lower case, so "HTTPS" matches too.
  const std::string scheme = lower(address.substr(0, colon));
  const auto& schemes = allowedSchemes();
  if (std::find(schemes.begin(), schemes.end(), scheme) == schemes.end()) return false;
  if (hostOf(address).empty()) return false;
  return std::none_of(address.begin(), address.end(),
                      [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

bool UrlOpener::open(std::string_view address) {
  if (!isAllowed(address)) {
    Log::warning("[UrlOpener] Refused to open an address outside the allowed schemes: " + std::string(address));
    return false;
  }
  if (LoopbackOnly::active() && !LoopbackOnly::isLoopbackHost(hostOf(address))) {
    Log::warning("[UrlOpener] Not opening " + std::string(address) + ": " + LoopbackOnly::kRefusal);
    return false;
  }
  const std::vector<std::string> argv{kOpenerProgram, std::string(address)};
  const bool started = launcher() ? launcher()(argv) : spawnDetached(argv);
  if (!started) Log::warning("[UrlOpener] Could not start " + std::string(kOpenerProgram) + " for " + std::string(address));
  return started;
}

void UrlOpener::setLauncher(Launcher replacement) { launcher() = std::move(replacement); }

}  // namespace carom
