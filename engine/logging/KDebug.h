#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace carom {

class GameObject;

// The one logging entry of the game. Silent until a level is set; a call on a silent channel
// does no formatting. Callable from any thread; levels and formats change on the main thread only.
class KDebug {
 public:
  enum class LogLevel { All = 0, WarningAndAbove = 1, ErrorOnly = 2, None = 3 };
  enum class LogFormat { Standard = 0, Timestamped = 1 };

  using Channel = void (*)(std::string_view message, const GameObject* context);
  using ColorChannel = void (*)(std::string_view hexColor, std::string_view message, const GameObject* context);

  static void SetLogLevel(LogLevel level);
  static void SetLogLevel(int level) { SetLogLevel(static_cast<LogLevel>(level)); }
  static void SetLogFormat(LogFormat format);
  static void SetLogFormat(int format) { SetLogFormat(static_cast<LogFormat>(format)); }
  static LogFormat logFormat() { return format_.load(std::memory_order_relaxed); }

  template <class M> static void Log(const M& message, const GameObject* context = nullptr) {
    const Channel channel = logDelegate.load(std::memory_order_relaxed);
    if (channel != silent) channel(formatMessage(text(message)), context);
  }
  template <class M> static void LogWarning(const M& message, const GameObject* context = nullptr) {
    const Channel channel = logWarningDelegate.load(std::memory_order_relaxed);
    if (channel != silent) channel(formatMessage(text(message)), context);
  }
  template <class M> static void LogError(const M& message, const GameObject* context = nullptr) {
    const Channel channel = logErrorDelegate.load(std::memory_order_relaxed);
    if (channel != silent) channel(formatMessage(text(message)), context);
  }

  // Colour logs: info entries wrapped in a colour tag, never warnings or errors.
  template <class M> static void LogColor(std::string_view hex, const M& message, const GameObject* context = nullptr) {
    const ColorChannel channel = logColorStringDelegate.load(std::memory_order_relaxed);
    if (channel != silentColor) channel(hex, text(message), context);
  }
  // RGBA components 0..1, passed on as six upper-case hex digits.
  template <class M>
  static void LogColor(float r, float g, float b, float a, const M& message, const GameObject* context = nullptr) {
    if (logColorStringDelegate.load(std::memory_order_relaxed) != silentColor) {
      logColorColor(r, g, b, a, text(message), context);
    }
  }
#define CAROM_KDEBUG_COLOR(name, hex) \
  template <class M> static void name(const M& message, const GameObject* context = nullptr) { LogColor(hex, message, context); }
  CAROM_KDEBUG_COLOR(LogRed, "ff4747")
  CAROM_KDEBUG_COLOR(LogDarkRed, "8b0000")
  CAROM_KDEBUG_COLOR(LogOrange, "ff7247")
  CAROM_KDEBUG_COLOR(LogYellow, "ffff47")
  CAROM_KDEBUG_COLOR(LogGreen, "46eb5d")
  CAROM_KDEBUG_COLOR(LogLtBlue, "66feff")
  CAROM_KDEBUG_COLOR(LogBlue, "0099c1")
  CAROM_KDEBUG_COLOR(LogPurple, "b366ff")
  CAROM_KDEBUG_COLOR(LogPink, "ff80fb")
  CAROM_KDEBUG_COLOR(LogWhite, "ffffff")
  CAROM_KDEBUG_COLOR(LogBlack, "000000")
  CAROM_KDEBUG_COLOR(LogSeaFoam, "00ff80")
  CAROM_KDEBUG_COLOR(LogSalmon, "ff6666")
  CAROM_KDEBUG_COLOR(LogChartreuse, "afff00")
  CAROM_KDEBUG_COLOR(LogCarnation, "ff6fcf")
  CAROM_KDEBUG_COLOR(LogFern, "408000")
#undef CAROM_KDEBUG_COLOR

  static std::string StandardFormat(std::string_view message);
  static std::string TimestampedFormat(std::string_view message);
  // "[seconds since the last level change]" with three decimals and en-US digit grouping.
  static std::string timeStr();

  // Replaceable channels; `silent` and `silentColor` mean off. Atomic so that other threads may log
  // while the main thread changes the level.
  static void silent(std::string_view, const GameObject*) {}
  static void silentColor(std::string_view, std::string_view, const GameObject*) {}
  static inline std::atomic<Channel> logDelegate{silent};
  static inline std::atomic<Channel> logWarningDelegate{silent};
  static inline std::atomic<Channel> logErrorDelegate{silent};
  static inline std::atomic<ColorChannel> logColorStringDelegate{silentColor};

  // Text form of a message: strings as they are, a null C string as "null", anything else {fmt} can
  // print (numbers invariant) through its formatter.
  static std::string_view text(std::string_view message) { return message; }
  static std::string_view text(const std::string& message) { return message; }
  static std::string_view text(const char* message) { return message ? std::string_view(message) : "null"; }
  static std::string_view text(std::nullptr_t) { return "null"; }
  template <class M>
    requires(!std::is_convertible_v<const M&, std::string_view> && fmt::is_formattable<M>::value)
  static std::string text(const M& message) {
    return fmt::format("{}", message);
  }

  // The clock behind the timestamp; tests replace it to pin the elapsed seconds.
  using TimeSource = std::chrono::steady_clock::time_point (*)();
  static inline TimeSource now = [] { return std::chrono::steady_clock::now(); };

 private:
  static std::string formatMessage(std::string_view message);
  static void colorToInfo(std::string_view hex, std::string_view message, const GameObject* context);
  static void logColorColor(float r, float g, float b, float a, std::string_view message, const GameObject* context);

  static void appendTimeStr(std::string& out);

  static inline std::atomic<LogFormat> format_{LogFormat::Standard};
  static inline std::atomic<std::chrono::steady_clock::time_point> loadTime_{now()};
};

// Colour tags for console text.
struct ConsoleText {
  static std::string grey(std::string_view text);
  static std::string pink(std::string_view text);
  static std::string magenta(std::string_view text);
  static std::string white(std::string_view text);
  static std::string blue(std::string_view text);
  static std::string green(std::string_view text);
  static std::string yellow(std::string_view text);
  static std::string red(std::string_view text);
};

}  // namespace carom
