#pragma once

#include <string_view>

namespace carom {

// Faults in the shipped content (a section refused, a text key missing) reach the log as warnings
// whatever the log level, each once per process so that a per-frame lookup cannot flood it.
class ContentWarnings {
 public:
  // Logs the message unless one with the same key was logged before; answers whether it logged.
  static bool warnOnce(std::string_view key, std::string_view message);
};

}  // namespace carom
