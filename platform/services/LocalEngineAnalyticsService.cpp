/*
 * Builds one JSON object for each event, transaction or service record and appends it to the
 * events file as a line. The entry points refuse malformed input where they check for it, and
 * append does the common work: it adds the user id, creates the folder, moves a full file aside
 * and writes. No line is held back in memory, so flush has nothing to do.
 */
#include "platform/services/LocalEngineAnalyticsService.h"

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

constexpr const char* kLog = "[LocalEngineAnalyticsService] ";

}  // namespace

LocalEngineAnalyticsService& LocalEngineAnalyticsService::shared() {
  static LocalEngineAnalyticsService service;
  return service;
}

std::filesystem::path LocalEngineAnalyticsService::eventsFile() {
  return Files::dataFolder() / kFolderName / kFileName;
}

std::filesystem::path LocalEngineAnalyticsService::rotatedEventsFile() {
  return Files::dataFolder() / kFolderName / kRotatedFileName;
}

AnalyticsResult LocalEngineAnalyticsService::customEvent(std::string_view name,
                                                         const nlohmann::ordered_json& parameters) {
  return appendEvent("event", name, parameters);
}

AnalyticsResult LocalEngineAnalyticsService::standardEvent(std::string_view name,
                                                           const nlohmann::ordered_json& parameters) {
  return appendEvent("standard", name, parameters);
}

AnalyticsResult LocalEngineAnalyticsService::appendEvent(const char* type, std::string_view name,
                                                         const nlohmann::ordered_json& parameters) {
  // An empty object passes, but null or an array is refused before the file is touched.
  if (name.empty() || !parameters.is_object()) return AnalyticsResult::InvalidData;
  nlohmann::ordered_json line;
  line["type"] = type;
  line["name"] = name;
  line["parameters"] = parameters;
  return append(std::move(line));
}

AnalyticsResult LocalEngineAnalyticsService::transaction(std::string_view productId, double amount,
                                                         std::string_view currency,
                                                         const std::optional<std::string>&,
                                                         const std::optional<std::string>&) {
  nlohmann::ordered_json line;
  line["type"] = "transaction";
  line["product_id"] = productId;
  line["amount"] = amount;
  line["currency"] = currency;
  return append(std::move(line));
}

AnalyticsResult LocalEngineAnalyticsService::serviceRecord(std::string_view type, nlohmann::ordered_json fields) {
  if (type.empty() || !fields.is_object()) return AnalyticsResult::InvalidData;
  nlohmann::ordered_json line;
  line["type"] = type;
  // The fields land at the top level beside the type, not nested like an event's parameters, so a
  // field must not itself be called "type".
  for (const auto& item : fields.items()) line[item.key()] = item.value();
  return append(std::move(line));
}

// Touches only the settings in memory; files already written stay.
void LocalEngineAnalyticsService::reset() {
  userId_.clear();
  sizeLimit_ = kDefaultSizeLimit;
}

AnalyticsResult LocalEngineAnalyticsService::append(nlohmann::ordered_json line) {
  // Added here so that every kind of line carries it; with no user set the key is left out.
  if (!userId_.empty()) line["user_id"] = userId_;
  // Texts come from the game and the player; bytes that are not UTF-8 are replaced, never thrown on.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  const std::filesystem::path file = eventsFile();
  if (!Files::createFolder(file.parent_path())) return AnalyticsResult::StorageFailed;
  const std::int64_t size = Files::size(file);
  // The limit itself may be reached: with a limit of 100 and 90 bytes on disk, a line of 10 is
  // appended and one of 11 moves the file first. The line's own newline counts. An empty file is
  // never moved, so a single line longer than the limit is still written whole.
  if (size > 0 && size + static_cast<std::int64_t>(text.size()) > sizeLimit_ && !Files::move(file, rotatedEventsFile())) {
    Log::error(std::string(kLog) + "Cannot rotate " + file.string());
    return AnalyticsResult::StorageFailed;
  }
  // A run killed mid-write leaves a partial last line; the event starts a line of its own.
  const std::optional<std::uint8_t> last = Files::lastByte(file);
  // The last byte is read after any move, so it belongs to the file this line will join.
  if (last && *last != '\n') text.insert(text.begin(), '\n');
  if (!Files::appendText(file, text)) return AnalyticsResult::StorageFailed;
  return AnalyticsResult::Ok;
}

}  // namespace carom
