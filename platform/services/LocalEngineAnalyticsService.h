#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/services/EngineAnalyticsService.h"

namespace carom {

// The desktop stand-in for the engine's analytics service: each event (custom or standard) and each
// transaction becomes one JSON line appended to "analytics/events.jsonl" in the data folder. When a
// line would take the file past the size limit, the file is first moved to "analytics/events.1.jsonl" (replacing the
// older one), so the records on disk stay within about twice the limit. Receipts and signatures
// stay out of the file. A failed write answers StorageFailed with a log line.
class LocalEngineAnalyticsService : public EngineAnalyticsService {
 public:
  static constexpr const char* kFolderName = "analytics";
  static constexpr const char* kFileName = "events.jsonl";
  static constexpr const char* kRotatedFileName = "events.1.jsonl";
  static constexpr std::int64_t kDefaultSizeLimit = 1024 * 1024;

  static LocalEngineAnalyticsService& shared();

  // The files in the current data folder.
  static std::filesystem::path eventsFile();
  static std::filesystem::path rotatedEventsFile();

  AnalyticsResult customEvent(std::string_view name, const nlohmann::ordered_json& parameters) override;
  AnalyticsResult standardEvent(std::string_view name, const nlohmann::ordered_json& parameters) override;
  AnalyticsResult transaction(std::string_view productId, double amount, std::string_view currency,
                              const std::optional<std::string>& receipt,
                              const std::optional<std::string>& signature) override;
  void setUserId(std::string_view userId) override { userId_ = userId; }
  void flush() override {}

  // A line of another local stand-in (its type and fields) in the same file.
  AnalyticsResult serviceRecord(std::string_view type, nlohmann::ordered_json fields);

  void setSizeLimit(std::int64_t bytes) { sizeLimit_ = bytes; }
  void reset();

 private:
  AnalyticsResult appendEvent(const char* type, std::string_view name, const nlohmann::ordered_json& parameters);
  AnalyticsResult append(nlohmann::ordered_json line);

  std::string userId_;
  std::int64_t sizeLimit_ = kDefaultSizeLimit;
};

}  // namespace carom
