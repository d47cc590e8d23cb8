#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace carom {

// A money amount as the store reports it.
struct AnalyticsDecimal {
  double value = 0.0;
  bool operator==(const AnalyticsDecimal&) const = default;
};

// One typed value of an event: no value (an optional integer left empty), a 32-bit integer, a
// float, a bool, a decimal or a text.
using AnalyticsValue = std::variant<std::monostate, std::int32_t, float, bool, AnalyticsDecimal, std::string>;

// The data of one event: keys with typed values, in the order they were first set. Setting a key
// again replaces its value in place. Main thread only.
class AnalyticsRecord {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsRecord() { entries_.reserve(16); }

  void clear() { entries_.clear(); }
  void set(std::string_view key, AnalyticsValue value);
  void setInt(std::string_view key, std::int32_t value) { set(key, value); }
  void setFloat(std::string_view key, float value) { set(key, value); }
  void setBool(std::string_view key, bool value) { set(key, value); }
  void setDecimal(std::string_view key, double value) { set(key, AnalyticsDecimal{value}); }
  void setText(std::string_view key, std::string_view value) { set(key, std::string(value)); }
  // Answers whether the key was there.
  bool remove(std::string_view key);

  const AnalyticsValue* find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }

  // A JSON object in key order; floats print in their shortest form ("0.78", not 0.7799999...).
  nlohmann::ordered_json toJson() const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace carom
