/*
 * Keeps the cloud save as one flat JSON object of strings. The file is read or written inside the
 * call and only the answer is posted, so a login made right after a save already sees it. failure_
 * is tested first: while it is set, the file is neither read nor changed.
 */
#include "platform/services/LocalBackendService.h"

#include <nlohmann/json.hpp>

#include "platform/core/MainThreadQueue.h"
#include "platform/files/Files.h"

namespace carom {

LocalBackendService& LocalBackendService::shared() {
  static LocalBackendService service;
  return service;
}

std::filesystem::path LocalBackendService::filePath() const {
  return (folder_.empty() ? Files::dataFolder() : folder_) / kFileName;
}

// Text that does not parse yields a discarded value instead of an exception, and so no save, like
// a missing file. Values that are not strings are dropped: {"a":"1","b":2} gives only a.
std::optional<LocalBackendService::Data> LocalBackendService::storedCloudSave() const {
  if (!Files::exists(filePath())) return std::nullopt;
  const nlohmann::json document = nlohmann::json::parse(Files::readText(filePath()).value_or(""), nullptr, false);
  if (!document.is_object()) return std::nullopt;
  Data data;
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) data[key] = value.get<std::string>();
  }
  return data;
}

void LocalBackendService::deviceLogin(LoginAnswer answer) {
  Errors errors;
  std::optional<Data> cloudSave;
  if (failure_) {
    errors.push_back(*failure_);
  } else {
    cloudSave = storedCloudSave();
  }
  MainThreadQueue::post([answer = std::move(answer), errors, cloudSave] {
    if (answer) answer(errors, cloudSave);
  });
}

void LocalBackendService::logEvent(std::string_view eventKey, const Data& data, EventAnswer answer) {
  Errors errors;
  if (failure_) {
    errors.push_back(*failure_);
  } else if (eventKey != "UpdateCloudSave") {
    errors.push_back("unknown event " + std::string(eventKey));
  } else {
    // The map replaces the whole file, so keys absent from data are gone afterwards.
    const nlohmann::json document(data);
    if (!Files::createFolder(filePath().parent_path()) || !Files::replaceText(filePath(), document.dump())) {
      errors.push_back("could not store the cloud save");
    }
  }
  MainThreadQueue::post([answer = std::move(answer), errors] {
    if (answer) answer(errors);
  });
}

}  // namespace carom
