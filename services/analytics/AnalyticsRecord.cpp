/*
 * Stores an event's data as a flat list of key and value pairs and converts it to JSON. Lookups
 * scan the list, which keeps the order of insertion, and set replaces an existing entry, so a key
 * occurs at most once.
 */
#include "services/analytics/AnalyticsRecord.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace carom {
namespace {

// Widening 0.78f directly would give about 0.77999997. Writing the shortest text that identifies
// the float, "0.78", and parsing that as a double yields the value a reader expects.
double shortestDouble(float value) {
  char text[32];
  // One byte is held back for the terminator, which to_chars does not write and strtod needs.
  const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

}  // namespace

void AnalyticsRecord::set(std::string_view key, AnalyticsValue value) {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
  if (found != entries_.end()) {
    found->second = std::move(value);
  } else {
    entries_.emplace_back(std::string(key), std::move(value));
  }
}

bool AnalyticsRecord::remove(std::string_view key) {
  return std::erase_if(entries_, [key](const Entry& e) { return e.first == key; }) > 0;
}

const AnalyticsValue* AnalyticsRecord::find(std::string_view key) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
  return found == entries_.end() ? nullptr : &found->second;
}

nlohmann::ordered_json AnalyticsRecord::toJson() const {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : entries_) {
    // Indexing creates the member at the end of the ordered object, so the JSON follows the
    // record's order.
    auto& slot = object[key];
    std::visit(
        [&slot](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::monostate>) {
            slot = nullptr;
          } else if constexpr (std::is_same_v<V, float>) {
            slot = shortestDouble(v);
          } else if constexpr (std::is_same_v<V, AnalyticsDecimal>) {
            slot = v.value;
          } else {
            slot = v;
          }
        },
        value);
  }
  return object;
}

}  // namespace carom
