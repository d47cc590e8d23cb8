#pragma once

#include <string>

namespace carom {

// The state the crash child saves as number n; its size changes with n so files differ in length.
inline std::string saveCrashPayload(int n) {
  return std::string(100 + n % 700, static_cast<char>('a' + n % 26)) + std::to_string(n);
}

}  // namespace carom
