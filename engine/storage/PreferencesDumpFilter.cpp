/*
 * Parses the preference text as JSON, drops the top-level members whose lower-cased key contains
 * one of a fixed list of substrings, and prints the remainder with a two-space indent.
 */
#include "engine/storage/PreferencesDumpFilter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>

namespace carom {
namespace {

constexpr std::array<std::string_view, 11> kSecretParts = {"token",   "password", "passwd", "secret", "credential", "auth",
                                                           "session", "cookie",   "login",  "apikey", "api_key"};

}  // namespace

bool PreferencesDumpFilter::isSecretKey(std::string_view key) {
  std::string folded(key);
  // The cast matters: `std::tolower` is undefined for a negative `char`. Matching is by substring,
  // so "AuthToken" goes, and so does "author", which contains "auth".
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::any_of(kSecretParts.begin(), kSecretParts.end(),
                     [&](std::string_view part) { return folded.find(part) != std::string::npos; });
}

std::optional<std::string> PreferencesDumpFilter::withoutSecrets(std::string_view fileText) {
  // With exceptions off, bad JSON gives a discarded value, which the object check turns away.
  nlohmann::json root = nlohmann::json::parse(fileText, nullptr, false);
  if (!root.is_object()) return std::nullopt;
  for (auto it = root.begin(); it != root.end();) {
    it = isSecretKey(it.key()) ? root.erase(it) : std::next(it);
  }
  return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace carom
