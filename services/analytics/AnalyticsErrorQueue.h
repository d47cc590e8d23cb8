#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "services/analytics/AnalyticsRecord.h"

namespace carom {

// The failed events of one run, reported at the start of the next: pairs of event name and error
// text joined by "|" in the device preference "ac_e". Main thread only.
class AnalyticsErrorQueue {
 public:
  static constexpr const char* kPreferenceKey = "ac_e";
  static constexpr std::size_t kMaxErrorLength = 50;
  static constexpr int kPairsPerEvent = 5;

  static std::string stored();
  static void store(std::string_view queue);

  // Queues one failure: ignored when either text is empty or the queue already holds the error.
  static void add(std::string_view eventName, std::string_view error);

  // Sends the queue, up to five pairs per record, while `canSend` holds: `send` gets the record
  // filled with "error_1_event", "error_1_error" ... and answers whether it went out. A failed send
  // keeps what is left for the next boot. Fields that make no whole pair are dropped, so a damaged
  // queue never sends the same record forever.
  static void drain(AnalyticsRecord& record, const std::function<bool()>& canSend,
                    const std::function<bool(AnalyticsRecord&)>& send);
};

}  // namespace carom
