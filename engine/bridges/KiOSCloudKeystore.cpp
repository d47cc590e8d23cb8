/*
 * Decodes a delivered store and hands it to storeDidChangeAction, if one is set, as a filled map,
 * an empty map or none.
 */
#include "engine/bridges/KiOSCloudKeystore.h"

#include <fmt/format.h>

#include "engine/logging/KDebug.h"

namespace carom {

KiOSCloudKeystore* KiOSCloudKeystore::startCloudKeystore() {
  KDebug::LogBlue("[KiOSCloudKeystore] startCloudKeystore");
  return nullptr;
}

void KiOSCloudKeystore::cloudStoreDidChange(std::string_view json) {
  // The store holds the player's saved state: its size is logged, never its contents.
  KDebug::Log(fmt::format("[KiOSCloudKeystore] cloudStoreDidChange: {} characters", json.size()));
  if (!storeDidChangeAction) return;
  // Tested before parsing, since empty text is not valid JSON and would be reported as none.
  if (json.empty()) {
    storeDidChangeAction(CloudStore{});
    return;
  }
  // With exceptions off, malformed text yields a discarded value, which fails is_object just as an
  // array such as [1] does.
  const nlohmann::json decoded = nlohmann::json::parse(json, nullptr, false);
  if (!decoded.is_object()) {
    storeDidChangeAction(std::nullopt);
    return;
  }
  CloudStore store;
  for (const auto& [key, value] : decoded.items()) store.emplace(key, value);
  storeDidChangeAction(store);
}

}  // namespace carom
