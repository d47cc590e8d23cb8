#pragma once

#include <string>

namespace carom {

// The calling thread's stack as text, one frame a line, innermost first, leaving out this call and
// `skip` more frames. Names are those the binary exports; the rest show as addresses.
std::string currentStackTrace(int skip = 0);

}  // namespace carom
