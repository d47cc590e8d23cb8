/*
 * Turns a log level into a set of channel functions and builds the text they receive. SetLogLevel
 * gives each channel either a forwarder to Log or the silent no-op; the header's templates load a
 * channel, skip formatting when it is silent and otherwise hand it the result of formatMessage.
 * Colour messages go through colorToInfo instead, which puts the timestamp inside the colour tag.
 * Timestamps count from loadTime_, which each SetLogLevel call restarts.
 */
#include "engine/logging/KDebug.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace carom {
namespace {

void toInfo(std::string_view message, const GameObject* context) { Log::info(message, context); }
void toWarning(std::string_view message, const GameObject* context) { Log::warning(message, context); }
void toError(std::string_view message, const GameObject* context) { Log::error(message, context); }

// en-US grouping of the integer part: 1234567.891 -> "1,234,567.891".
void appendGroupedThreeDecimals(std::string& out, double seconds) {
  const std::string plain = fmt::format("{:.3f}", seconds);
  const std::size_t dot = plain.find('.');
  const std::size_t digitsStart = (!plain.empty() && plain[0] == '-') ? 1 : 0;
  out.append(plain, 0, digitsStart);
  const std::size_t intDigits = dot - digitsStart;
  for (std::size_t i = 0; i < intDigits; ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: for the seven
    // digits of 1234567, before indexes 1 and 4.
    if (i > 0 && (intDigits - i) % 3 == 0) out.push_back(',');
    out.push_back(plain[digitsStart + i]);
  }
  out.append(plain, dot, std::string::npos);
}

std::string tagged(std::string_view open, std::string_view text) {
  std::string out;
  // The 8 is the length of the closing colour tag.
  out.reserve(open.size() + text.size() + 8);
  out.append(open).append(text).append("</color>");
  return out;
}

}  // namespace

void KDebug::SetLogLevel(LogLevel level) {
  loadTime_ = now();
  Channel plain = silent;
  Channel warning = silent;
  Channel error = silent;
  ColorChannel color = silentColor;
  // The cases run from most to least verbose and fall through, so WarningAndAbove also sets the
  // error channel but leaves the plain and colour ones silent.
  switch (level) {
    case LogLevel::All:
      plain = toInfo;
      color = colorToInfo;
      [[fallthrough]];
    case LogLevel::WarningAndAbove:
      warning = toWarning;
      [[fallthrough]];
    case LogLevel::ErrorOnly:
      error = toError;
      break;
    // None, or an integer outside the enumeration passed through the int overload, leaves every
    // channel silent.
    default:
      break;
  }
  logDelegate = plain;
  logWarningDelegate = warning;
  logErrorDelegate = error;
  logColorStringDelegate = color;
}

void KDebug::SetLogFormat(LogFormat format) {
  // An unknown value from the int overload falls back to Standard.
  format_ = format == LogFormat::Timestamped ? LogFormat::Timestamped : LogFormat::Standard;
}

std::string KDebug::StandardFormat(std::string_view message) { return std::string(message); }

std::string KDebug::TimestampedFormat(std::string_view message) {
  std::string out;
  out.reserve(message.size() + 16);
  appendTimeStr(out);
  out.push_back(' ');
  out.append(message);
  return out;
}

std::string KDebug::timeStr() {
  std::string out;
  appendTimeStr(out);
  return out;
}

void KDebug::appendTimeStr(std::string& out) {
  const double seconds = std::chrono::duration<double>(now() - loadTime_.load()).count();
  out.push_back('[');
  appendGroupedThreeDecimals(out, seconds);
  out.push_back(']');
}

std::string KDebug::formatMessage(std::string_view message) {
  return logFormat() == LogFormat::Timestamped ? TimestampedFormat(message) : StandardFormat(message);
}

// Colour messages are built in a per-thread buffer that is reused from call to call.
void KDebug::colorToInfo(std::string_view hex, std::string_view message, const GameObject* context) {
  thread_local std::string buffer = [] {
    std::string b;
    b.reserve(256);
    return b;
  }();
  buffer.clear();
  buffer.append("<color=#").append(hex).append(">");
  if (logFormat() == LogFormat::Timestamped) {
    appendTimeStr(buffer);
    buffer.push_back(' ');
  }
  buffer.append(message);
  buffer.append("</color>");
  Log::info(buffer, context);
}

void KDebug::logColorColor(float r, float g, float b, float, std::string_view message, const GameObject* context) {
  // Components are clamped before scaling, so 1.7 gives FF; 0.5 scales to 127.5, which rounds to
  // 128 and prints as 80.
  auto byte = [](float c) { return static_cast<unsigned>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
  const std::string hex = fmt::format("{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
  // The channel is loaded a second time here; if the level changed since LogColor tested it,
  // silentColor simply drops the message.
  logColorStringDelegate.load()(hex, message, context);
}

std::string ConsoleText::grey(std::string_view text) { return tagged("<color=grey>", text); }
std::string ConsoleText::pink(std::string_view text) { return tagged("<color=#FF66FF>", text); }
std::string ConsoleText::magenta(std::string_view text) { return tagged("<color=magenta>", text); }
std::string ConsoleText::white(std::string_view text) { return tagged("<color=white>", text); }
std::string ConsoleText::blue(std::string_view text) { return tagged("<color=#66CCFF>", text); }
std::string ConsoleText::green(std::string_view text) { return tagged("<color=green>", text); }
std::string ConsoleText::yellow(std::string_view text) { return tagged("<color=yellow>", text); }
std::string ConsoleText::red(std::string_view text) { return tagged("<color=red>", text); }

}  // namespace carom
