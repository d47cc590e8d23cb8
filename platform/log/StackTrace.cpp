/*
 * Captures the calling thread's return addresses, turns them into symbol lines and demangles the
 * C++ names in them. A line that doesn't fit the expected pattern is kept as it came, so a frame
 * is never lost to formatting.
 */
#include "platform/log/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace carom {
namespace {

constexpr int kMaxFrames = 48;

// "binary(_ZN5carom3FooEv+0x1c) [0x...]": the mangled name between "(" and "+" is demangled.
std::string readable(const char* symbol) {
  std::string line = symbol;
  // The search for "+" starts at "(" so that a plus sign in the binary's path is not taken for the
  // offset. "app(+0x1c)" has no name between the two and is returned unchanged.
  const std::size_t open = line.find('(');
  const std::size_t plus = line.find('+', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
  const std::string mangled = line.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                   &std::free);
  // Plain C names such as "main" do not demangle and keep their original line.
  if (status != 0 || !name) return line;
  return line.substr(0, open + 1) + name.get() + line.substr(plus);
}

}  // namespace

std::string currentStackTrace(int skip) {
  std::array<void*, kMaxFrames> frames{};
  const int count = backtrace(frames.data(), kMaxFrames);
  // backtrace_symbols returns one malloc'd block that holds the strings too, so only the outer
  // pointer is freed.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames.data(), count), &std::free);
  if (!symbols) return {};
  std::string text;
  // Frame 0 is this function itself, hence the 1 added to the caller's skip.
  for (int i = 1 + skip; i < count; ++i) {
    text += readable(symbols.get()[i]);
    text += '\n';
  }
  return text;
}

}  // namespace carom
