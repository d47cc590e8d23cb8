#pragma once

#include <string_view>

namespace carom {

// The Android share sheet for a text, a link and an optional image. This build has no Android
// activity, so a request logs that and shares nothing; "NativeShareDidComplete" is never posted.
class AndroidShare {
 public:
  static void showNativeShare(std::string_view shareHeader, std::string_view textToShare, std::string_view linkToShare,
                              std::string_view filename);
};

}  // namespace carom
