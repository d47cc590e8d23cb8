#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace carom {

// A request body read as one JSON object, refused (none) when it is not valid JSON, not an
// object, or nests deeper than a request of ours ever does.
class JsonBody {
 public:
  static constexpr int kMaxDepth = 16;

  static std::optional<nlohmann::json> object(std::string_view text);

 private:
  static bool shallowEnough(std::string_view text);
};

}  // namespace carom
