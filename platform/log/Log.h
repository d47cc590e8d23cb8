#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

class GameObject;

enum class LogSeverity { Info, Warning, Error };

// One entry of the engine log; the context is only an address for tooling, never dereferenced later.
struct LogEntry {
  LogSeverity severity = LogSeverity::Info;
  std::string message;
  const GameObject* context = nullptr;
};

// The engine log: every entry goes to stderr (unless turned off), to the log file once one is set
// (each line opening with its local date and time), and to any live Capture. Callable from any thread.
class Log {
 public:
  static void info(std::string_view message, const GameObject* context = nullptr);
  static void warning(std::string_view message, const GameObject* context = nullptr);
  static void error(std::string_view message, const GameObject* context = nullptr);
  static void write(LogSeverity severity, std::string_view message, const GameObject* context = nullptr);

  // Appends every later entry to this file (the data folder's log); an empty path closes it.
  static void setFile(const std::filesystem::path& path);
  static void setEchoToStderr(bool echo);

  // Records every entry written while it lives (tests read expected errors through it).
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<LogEntry> entries() const;
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear();

   private:
    friend class Log;
    void add(const LogEntry& entry);
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
  };

  // Hands every later entry to a handler while it lives, on the thread that wrote the entry and
  // with the writer's stack for errors (empty otherwise). The handler runs inside the log's lock:
  // it must not log, and should only note what it needs.
  class Listener {
   public:
    using Handler = std::function<void(const LogEntry& entry, const std::string& stackTrace)>;
    explicit Listener(Handler handler);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

   private:
    friend class Log;
    Handler handler_;
  };
};

}  // namespace carom
