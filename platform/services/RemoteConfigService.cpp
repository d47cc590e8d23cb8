/*
 * Keeps the fetch-completed listeners in the order they were added and calls them in that order.
 */
#include "platform/services/RemoteConfigService.h"

#include <algorithm>

namespace carom {

RemoteConfigService::ListenerId RemoteConfigService::addFetchCompleted(FetchCompleted listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  // Ids count up and are not reused, so an old id cannot remove a newer listener.
  return nextId_++;
}

void RemoteConfigService::removeFetchCompleted(ListenerId id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void RemoteConfigService::notifyFetchCompleted(const RemoteConfigResponse& response) {
  // A copy: a listener may unsubscribe while it runs.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(response);
}

}  // namespace carom
