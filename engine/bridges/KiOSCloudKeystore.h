#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace carom {

// The key-value cloud store of Apple platforms. This build is not one: there is no listener and
// every request does nothing. The answer decodes the whole store delivered as one JSON object.
class KiOSCloudKeystore : public Component {
 public:
  using CloudStore = std::map<std::string, nlohmann::json>;
  // Receives the whole store, or none when the answer was not a JSON object.
  using StoreAction = std::function<void(const std::optional<CloudStore>& store)>;

  // The listener to set the store action on; none on this platform.
  static KiOSCloudKeystore* startCloudKeystore();
  void startCloud() {}
  static void requestCloudStore() {}
  static void setCloudString(std::string_view, std::string_view) {}
  static void clearCloudStore() {}

  // The platform's answer: "" is an empty store, anything but a JSON object is none.
  void cloudStoreDidChange(std::string_view json);

  StoreAction storeDidChangeAction;
};

}  // namespace carom
