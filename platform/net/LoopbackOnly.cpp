/*
 * Reads the loopback setting from the environment at each call and judges hosts by their text
 * alone.
 */
#include "platform/net/LoopbackOnly.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <string>

namespace carom {

bool LoopbackOnly::active() {
  const char* value = std::getenv(kVariable);
  // Only the exact text "0" or an empty value turns it off; "false" turns it on.
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

bool LoopbackOnly::isLoopbackHost(std::string_view host) {
  // Strips the brackets an IPv6 host has in a URL, so "[::1]" matches "::1".
  if (host.size() > 1 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host == "localhost" || host == "::1") return true;
  in_addr address{};
  const std::string text(host);
  return inet_pton(AF_INET, text.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

bool LoopbackOnly::isHttpsOrLoopbackHttp(std::string_view url) {
  if (url.starts_with("https://")) return true;
  if (!url.starts_with("http://")) return false;
  const std::string_view rest = url.substr(7);
  if (rest.starts_with("[")) return isLoopbackHost(rest.substr(1, rest.find(']') - 1));
  return isLoopbackHost(rest.substr(0, rest.find_first_of(":/")));
}

}  // namespace carom
