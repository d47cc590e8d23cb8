/*
 * Turns the token endpoint's JSON answer into a token without throwing on bad input: the result
 * starts out empty, and each field is copied only when its type fits.
 */
#include "engine/tools/GoogleAuthToken.h"

#include <nlohmann/json.hpp>

namespace carom {

GoogleAuthToken GoogleAuthToken::CreateFromJSON(std::string_view jsonString) {
  GoogleAuthToken token;
  // With exceptions off, malformed text parses to a discarded value, which the object test turns
  // away.
  const nlohmann::json object = nlohmann::json::parse(jsonString, nullptr, false);
  if (!object.is_object()) return token;
  if (const auto it = object.find("access_token"); it != object.end() && it->is_string()) token.access_token = *it;
  if (const auto it = object.find("token_type"); it != object.end() && it->is_string()) token.token_type = *it;
  if (const auto it = object.find("expires_in"); it != object.end() && it->is_number_integer()) {
    token.expires_in = it->get<std::int32_t>();
  }
  return token;
}

}  // namespace carom
