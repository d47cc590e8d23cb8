#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

// Where the values held after a fetch came from.
enum class RemoteConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

struct RemoteConfigResponse {
  RemoteConfigOrigin origin = RemoteConfigOrigin::Default;
};

// The hosted remote-configuration service: a fetch with app attributes, a fetch-completed event that
// tells the origin of the values, and the values held now, by key. Completions are delivered on the
// main thread from poll(). Main thread only.
class RemoteConfigService {
 public:
  using Attributes = std::map<std::string, std::string>;
  using FetchCompleted = std::function<void(const RemoteConfigResponse&)>;
  using ListenerId = std::size_t;

  virtual ~RemoteConfigService() = default;

  virtual void fetch(const Attributes& appAttributes) = 0;
  // Delivers a finished fetch to the listeners; call once per frame.
  virtual void poll() = 0;

  // Keys in the service's order.
  virtual std::vector<std::string> keys() const = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  // The value as text; none when the key is missing or its value is not text.
  virtual std::optional<std::string> stringValue(std::string_view key) const = 0;

  ListenerId addFetchCompleted(FetchCompleted listener);
  void removeFetchCompleted(ListenerId id);

 protected:
  void notifyFetchCompleted(const RemoteConfigResponse& response);

 private:
  std::vector<std::pair<ListenerId, FetchCompleted>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace carom
