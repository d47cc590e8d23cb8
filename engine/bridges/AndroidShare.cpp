/*
 * Answers a share request with one logged error; all four arguments are ignored.
 */
#include "engine/bridges/AndroidShare.h"

#include "platform/log/Log.h"

namespace carom {

void AndroidShare::showNativeShare(std::string_view, std::string_view, std::string_view, std::string_view) {
  Log::error("[AndroidShare] showNativeShare - Error: Unable to get the current activity");
}

}  // namespace carom
