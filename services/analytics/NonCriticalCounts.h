#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/analytics/AnalyticsRecord.h"

namespace carom {

// Counts of minor interface events since the last flush, by id ignoring case, in first-seen order.
class NonCriticalCounts {
 public:
  // More distinct ids than this make the controller flush.
  static constexpr std::size_t kFlushAbove = 9;

  NonCriticalCounts() { counts_.reserve(10); }

  // Adds one to the id's count; answers whether the counts should now be flushed.
  bool count(std::string_view eventID);
  void copyInto(AnalyticsRecord& record) const;
  void clear() { counts_.clear(); }
  bool empty() const { return counts_.empty(); }
  std::size_t size() const { return counts_.size(); }

 private:
  std::vector<std::pair<std::string, std::int32_t>> counts_;
};

}  // namespace carom
