#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace carom {

// What the engine's analytics service answers to a call.
enum class AnalyticsResult { Ok, InvalidData, StorageFailed };

// The text logs print for a result ("Ok", "InvalidData", "StorageFailed").
std::string_view analyticsResultName(AnalyticsResult result);

// The engine's analytics service: custom events with typed parameters, purchase transactions, a
// user id and a flush. Answers at once. Main thread only.
class EngineAnalyticsService {
 public:
  // Event names and parameter keys starting with this are the service's own.
  static constexpr std::string_view kReservedPrefix = "engine.";

  virtual ~EngineAnalyticsService() = default;

  // Parameters: a JSON object of integers, floats, bools, texts and nulls, in the caller's order.
  virtual AnalyticsResult customEvent(std::string_view name, const nlohmann::ordered_json& parameters) = 0;
  // One of the service's standard events (its own names, e.g. "level_start"), with its parameters.
  virtual AnalyticsResult standardEvent(std::string_view name, const nlohmann::ordered_json& parameters) = 0;
  // The store's receipt and signature are for the service's own validation.
  virtual AnalyticsResult transaction(std::string_view productId, double amount, std::string_view currency,
                                      const std::optional<std::string>& receipt,
                                      const std::optional<std::string>& signature) = 0;
  virtual void setUserId(std::string_view userId) = 0;
  virtual void flush() = 0;

  // The service this build talks to while no other is installed in its slot (engine/slots/): the
  // local stand-in on the desktop.
  static EngineAnalyticsService& fallback();
};

}  // namespace carom
