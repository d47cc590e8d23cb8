#pragma once

#include <charconv>
#include <iterator>
#include <string>

namespace carom {

// A number as a log line shows it: the shortest form that reads back the same ("0", "90", "45.5").
inline std::string numberText(float value) {
  char text[32];
  const auto written = std::to_chars(std::begin(text), std::end(text), value);
  return std::string(text, written.ptr);
}

}  // namespace carom
