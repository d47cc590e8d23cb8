/*
 * Reads the command line as pairs of an option and its value over the default options, and stops
 * with a logged reason at the first one it cannot use.
 */
#include "services/backend/server/BackendOptions.h"

#include <charconv>
#include <string_view>

namespace carom {
namespace {

// The whole text must be the number: "8421x", an empty text and a value too large for the type all
// fail.
template <class Number>
bool parseNumber(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<BackendOptions> BackendOptions::parse(int argc, char** argv,
                                                    const std::function<void(const std::string&)>& log) {
  BackendOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // Tested before the word itself, so an unknown option in last place is reported as missing its
    // value.
    if (i + 1 >= argc) {
      log("missing value for " + std::string(word));
      return std::nullopt;
    }
    // Steps past the value, so the loop moves on by two words; a repeated option keeps its last
    // value.
    const std::string_view value = argv[++i];
    if (word == "--data-dir") {
      options.dataFolder = std::string(value);
    } else if (word == "--host") {
      options.service.host = std::string(value);
    } else if (word == "--port") {
      // Port 0 is accepted.
      if (!parseNumber(value, options.service.port) || options.service.port < 0 || options.service.port > 65535) {
        log("bad port " + std::string(value));
        return std::nullopt;
      }
    } else if (word == "--cert") {
      options.service.certificateFile = std::string(value);
    } else if (word == "--key") {
      options.service.keyFile = std::string(value);
    } else if (word == "--max-body-bytes") {
      if (!parseNumber(value, options.service.maxBodyBytes) || options.service.maxBodyBytes == 0) {
        log("bad body size " + std::string(value));
        return std::nullopt;
      }
    } else {
      log("unknown option " + std::string(word));
      return std::nullopt;
    }
  }
  // Required even when the store is a PostgreSQL server.
  if (options.dataFolder.empty()) {
    log("--data-dir is required");
    return std::nullopt;
  }
  return options;
}

}  // namespace carom
