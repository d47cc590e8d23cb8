/*
 * Reads an int from a JSON object and throws when the member is no number or out of range.
 */
#include "engine/text/JsonWholeNumber.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace carom {

int jsonWholeNumber(const nlohmann::json& object, const char* field) {
  const nlohmann::json& value = object.at(field);
  if (!value.is_number()) throw std::runtime_error(std::string(field) + " is not a number");
  const double number = value.get<double>();
  // Written as a negated range test so that NaN, which fails both comparisons, is refused as well.
  if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()))
    throw std::runtime_error(std::string(field) + " lies outside the whole numbers allowed");
  // A fraction is cut toward zero: 2.9 gives 2.
  return value.is_number_float() ? static_cast<int>(number) : static_cast<int>(value.get<long long>());
}

int jsonWholeNumber(const nlohmann::json& object, const char* field, int fallback) {
  // The fallback covers absence only; a null member still throws.
  return object.contains(field) ? jsonWholeNumber(object, field) : fallback;
}

}  // namespace carom
