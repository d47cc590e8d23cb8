/*
 * Keeps failed events in one preference string between runs. add appends a cleaned pair to the
 * stored text, and drain splits that text, sends it in batches and writes back the remainder after
 * each batch that went out. The preference is the only state, so each step reads it afresh and
 * saves it at once.
 */
#include "services/analytics/AnalyticsErrorQueue.h"

#include <algorithm>
#include <vector>

#include "platform/device/Preferences.h"

namespace carom {
namespace {

// Empty fields are kept, so positions still pair up: "a||b" gives "a", "" and "b". An empty text
// gives one empty field.
std::vector<std::string> splitFields(std::string_view queue) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = queue.find('|', start);
    fields.emplace_back(queue.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return fields;
    start = bar + 1;
  }
}

std::string joinFields(const std::vector<std::string>& fields, std::size_t from) {
  std::string joined;
  for (std::size_t i = from; i < fields.size(); ++i) {
    if (i > from) joined += '|';
    joined += fields[i];
  }
  return joined;
}

}  // namespace

std::string AnalyticsErrorQueue::stored() { return Preferences::device().getString(kPreferenceKey, ""); }

void AnalyticsErrorQueue::store(std::string_view queue) {
  Preferences& preferences = Preferences::device();
  preferences.setString(kPreferenceKey, queue);
  preferences.save();
}

void AnalyticsErrorQueue::add(std::string_view eventName, std::string_view error) {
  if (eventName.empty() || error.empty()) return;
  std::string cleaned(error);
  // The separator is removed from the error, since a bar inside it would shift the pairs after it.
  // An error made only of bars becomes empty, which find reports as present, so it is not queued.
  std::erase(cleaned, '|');
  if (cleaned.size() > kMaxErrorLength) cleaned.resize(kMaxErrorLength);
  const std::string queue = stored();
  // Compares the shortened text, so two errors that share their first 50 characters are queued
  // once, even for different events.
  if (queue.find(cleaned) != std::string::npos) return;
  store(queue.empty() ? std::string(eventName) + "|" + cleaned : queue + "|" + std::string(eventName) + "|" + cleaned);
}

void AnalyticsErrorQueue::drain(AnalyticsRecord& record, const std::function<bool()>& canSend,
                                const std::function<bool(AnalyticsRecord&)>& send) {
  while (canSend()) {
    const std::string queue = stored();
    if (queue.empty()) return;
    const std::vector<std::string> fields = splitFields(queue);
    const std::size_t pairs = std::min<std::size_t>(fields.size() / 2, kPairsPerEvent);
    if (pairs == 0) {
      store("");
      return;
    }
    record.clear();
    for (std::size_t k = 0; k < pairs; ++k) {
      const std::string prefix = "error_" + std::to_string(k + 1);
      record.setText(prefix + "_event", fields[2 * k]);
      record.setText(prefix + "_error", fields[2 * k + 1]);
    }
    if (!send(record)) return;
    // With 13 fields the first pass sends 5 pairs and stores the 3 fields from index 10; the
    // second sends 1 pair, and the single field left is dropped.
    const std::size_t sent = 2 * pairs;
    // A lone field left after the last whole pair is dropped with it.
    store(fields.size() - sent < 2 ? std::string() : joinFields(fields, sent));
  }
}

}  // namespace carom
