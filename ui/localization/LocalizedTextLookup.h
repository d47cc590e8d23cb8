#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace carom {

// Where the clock's worded texts get their localised templates. Until a localisation source is
// installed, a key answers itself, so texts stay readable and tests see which key was chosen.
// Main thread only.
class LocalizedTextLookup {
 public:
  using Source = std::function<std::string(std::string_view key)>;

  static std::string stringForKey(std::string_view key);
  // An empty source restores the echo.
  static void setSource(Source source);

  // The template of `key` with "<1>" and "<2>" replaced by the given texts.
  static std::string format(std::string_view key, std::string_view first);
  static std::string format(std::string_view key, std::string_view first, std::string_view second);
};

}  // namespace carom
