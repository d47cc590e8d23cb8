#pragma once

#include <nlohmann/json_fwd.hpp>

namespace carom {

// A whole-number member of a content document. A number outside int, or a member that is no number,
// throws std::runtime_error naming the field: converting it as it stands would be undefined.
int jsonWholeNumber(const nlohmann::json& object, const char* field);
// The same, with `fallback` when the member is absent.
int jsonWholeNumber(const nlohmann::json& object, const char* field, int fallback);

}  // namespace carom
