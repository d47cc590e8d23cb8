#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

// A record that writes itself back as the configuration line that defines it.
class IExportable {
 public:
  virtual ~IExportable() = default;
  // The line under withName, or under the record's own id when none is given.
  virtual std::string exportConfig(std::optional<std::string_view> withName = std::nullopt) = 0;
};

}  // namespace carom
