/*
 * Unpacks a store receipt in two parsing steps for Google Play and copies it unchanged for other
 * stores.
 */
#include "services/analytics/PurchaseReceipt.h"

#include <nlohmann/json.hpp>

namespace carom {
namespace {

// The text of a JSON string member, or none.
const std::string* textMember(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

PurchaseReceipt PurchaseReceipt::fromStoreReceipt(std::string_view storeReceipt, bool googlePlay) {
  if (!googlePlay) return {std::string(storeReceipt), {}};
  // With exceptions turned off, unreadable text parses to a discarded value. That is no object, so
  // textMember answers null and the result is empty.
  const nlohmann::json outer = nlohmann::json::parse(storeReceipt, nullptr, false);
  // The pointer refers to text inside outer, which must outlive it.
  const std::string* payload = textMember(outer, "Payload");
  if (payload == nullptr) return {};
  const nlohmann::json inner = nlohmann::json::parse(*payload, nullptr, false);
  const std::string* json = textMember(inner, "json");
  const std::string* signature = textMember(inner, "signature");
  if (json == nullptr || signature == nullptr) return {};
  return {*json, *signature};
}

}  // namespace carom
