/*
 * Remembers warned keys in a mutex-guarded static set and logs after releasing the lock, so other
 * callers wait only for the lookup.
 */
#include "engine/logging/ContentWarnings.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/log/Log.h"

namespace carom {

bool ContentWarnings::warnOnce(std::string_view key, std::string_view message) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> warned;
  {
    std::lock_guard lock(mutex);
    if (warned.contains(key)) return false;
    warned.emplace(key);
  }
  Log::warning(message);
  return true;
}

}  // namespace carom
