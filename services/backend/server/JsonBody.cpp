/*
 * Measures a request body's nesting in one pass over its text before parsing it, so an overdeep
 * body is refused before a JSON tree is built.
 */
#include "services/backend/server/JsonBody.h"

namespace carom {

bool JsonBody::shallowEnough(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    // Brackets inside a string are plain text, and an escaped quote does not end it.
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxDepth) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

std::optional<nlohmann::json> JsonBody::object(std::string_view text) {
  if (!shallowEnough(text)) return std::nullopt;
  // With exceptions off, bad JSON comes back as a discarded value.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

}  // namespace carom
