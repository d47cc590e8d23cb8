/*
 * Sends each log entry to stderr, the log file, the captures and the listeners, in that order. The
 * three severity helpers all end in write, which holds one lock for the whole delivery, so lines
 * from different threads do not mix. Captures and listeners add themselves on construction and
 * leave on destruction under the same lock.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "platform/log/StackTrace.h"

namespace carom {
namespace {

// The mutex guards every other field. The capture and listener pointers are not owned; their
// objects remove themselves before they die.
struct LogSinks {
  std::mutex mutex;
  bool echo = true;
  std::ofstream file;
  std::vector<Log::Capture*> captures;
  std::vector<Log::Listener*> listeners;
};

// Built on first use, so static objects in other files can log while the program is still
// starting.
LogSinks& sinks() {
  static LogSinks instance;
  return instance;
}

const char* prefixFor(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Warning: return "warning: ";
    case LogSeverity::Error: return "error: ";
    case LogSeverity::Info: break;
  }
  return "";
}

// Local wall time with milliseconds, "2026-05-04 21:07:09.042 ": a log read after a crash or a
// restart tells when each line happened.
std::string timeStamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // strftime wrote 19 characters; the milliseconds go over its closing null, making 24 in all,
  // which fits the 32 bytes.
  std::snprintf(text + length, sizeof text - length, ".%03d ", static_cast<int>(millis));
  return text;
}

}  // namespace

void Log::info(std::string_view message, const GameObject* context) { write(LogSeverity::Info, message, context); }
void Log::warning(std::string_view message, const GameObject* context) { write(LogSeverity::Warning, message, context); }
void Log::error(std::string_view message, const GameObject* context) { write(LogSeverity::Error, message, context); }

void Log::write(LogSeverity severity, std::string_view message, const GameObject* context) {
  LogSinks& s = sinks();
  std::lock_guard lock(s.mutex);
  const char* prefix = prefixFor(severity);
  if (s.echo) {
    // A string_view need not end in a null, so the length is passed along.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
  }
  if (s.file.is_open()) {
    s.file << timeStamp() << prefix << message << '\n';
    // Flushed at every entry, so the last lines before a crash have left the program's buffer.
    s.file.flush();
  }
  if (!s.captures.empty()) {
    const LogEntry entry{severity, std::string(message), context};
    // The log's lock is held while each capture takes its own. Capture's reading methods take only
    // their own, so the two cannot block each other.
    for (Capture* capture : s.captures) capture->add(entry);
  }
  if (!s.listeners.empty()) {
    const LogEntry entry{severity, std::string(message), context};
    const std::string stack = severity == LogSeverity::Error ? currentStackTrace(1) : std::string();
    for (Listener* listener : s.listeners) listener->handler_(entry, stack);
  }
}

void Log::setFile(const std::filesystem::path& path) {
  LogSinks& s = sinks();
  std::lock_guard lock(s.mutex);
  // Opening a stream that still has a file fails, so the old one is closed first.
  s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::setEchoToStderr(bool echo) {
  LogSinks& s = sinks();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

Log::Capture::Capture() {
  LogSinks& s = sinks();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

Log::Capture::~Capture() {
  LogSinks& s = sinks();
  std::lock_guard lock(s.mutex);
  // Waits for a write in progress, so no thread still uses this capture once the destructor goes
  // on.
  std::erase(s.captures, this);
}

// The handler is in place before the listener is registered, since another thread may write an
// entry straight afterwards.
Log::Listener::Listener(Handler handler) : handler_(std::move(handler)) {
  LogSinks& s = sinks();
  std::lock_guard lock(s.mutex);
  s.listeners.push_back(this);
}

Log::Listener::~Listener() {
  LogSinks& s = sinks();
  std::lock_guard lock(s.mutex);
  std::erase(s.listeners, this);
}

std::vector<LogEntry> Log::Capture::entries() const {
  // Returns a copy made under the lock, as other threads may add entries while the caller reads.
  std::lock_guard lock(mutex_);
  return entries_;
}

// Takes no lock itself: count does, and locking this mutex twice on one thread is not allowed.
bool Log::Capture::contains(std::string_view text) const { return count(text) > 0; }

// Counts entries, not occurrences; an empty text matches every entry.
std::size_t Log::Capture::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; }));
}

void Log::Capture::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void Log::Capture::add(const LogEntry& entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(entry);
}

}  // namespace carom
